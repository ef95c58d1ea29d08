// The two tray choice events: the ocean's conch and the amusement park's gift.
#pragma once

#include "game/clips/puzzles/tray_choice_event.h"

namespace game {

// The reward `mv` (ConchRewardAnim) stands visible on its frame 1; "done"
// comes 3000 ms after the third reward.
class ConchEvent : public TrayChoiceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "海洋海螺";
  static constexpr int kDoneDelayMs = 3000;
  ConchEvent() : TrayChoiceEvent({.analyticsName = kAnalyticsName, .raiseOnPress = false}) {}

 protected:
  void setUp() override;
  void rightPieceHome(rt::DisplayObject&) override {}
  void stepOpened() override;
  void finish() override;
};

// The gift box `he` waits with each step; the reward `mv` (GiftAnim) is
// hidden between rewards and draws the rabbit itself in the third. At the
// finish the rabbit is put on the next road point and "done" comes at once.
class GiftEvent : public TrayChoiceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "完成游乐场-礼物";
  GiftEvent() : TrayChoiceEvent({.analyticsName = kAnalyticsName, .raiseOnPress = true}) {}

  void work() override;

 protected:
  std::shared_ptr<rt::DisplayObject> he() const { return getChildByName("he"); }

  void setUp() override;
  void rightPieceHome(rt::DisplayObject& piece) override;
  void playReward(rt::MovieClip& anim) override;
  void beforeNextFrame() override;
  void stepOpened() override;
  void finish() override;

 private:
  void rewardStart(rt::Event&);
  void hideRabbit();
};

}  // namespace game
