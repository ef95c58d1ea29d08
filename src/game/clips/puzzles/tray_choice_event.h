// An event clip in three steps. In each step the tray `tbox` offers a few
// pieces and the outline `hmc` shows one shape; the child drags the one right
// piece (the digit 1 as the second character of its name) onto the outline.
// It flies in with the chime and the spoken colour and shape, the tray's
// pieces shrink away, a reward segment of `mv` plays and the next step opens.
// After the third reward the member finishes and reports "done".
//
// Members (ConchEvent, GiftEvent) differ at a few points, which they override.
// Every timer, delayed call and tween is owned by the clip.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/clips/worlds/event_clip.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace game {

class TrayChoiceEvent : public EventClip {
 public:
  static constexpr int kSteps = 3;
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kReadDelaySeconds = 0.3;
  static constexpr double kFlightScale = 1.5;
  static constexpr int kConFilledFrame = 2;
  // Kept on each piece of the open step.
  static constexpr const char kPx[] = "px";
  static constexpr const char kPy[] = "py";
  static constexpr const char kInitRotation[] = "initRotation";
  static constexpr const char kTurned[] = "rotated";

  ~TrayChoiceEvent() override;

  void constructed() override;
  // Once: opens step 1.
  void work() override;

  int step() const { return step_; }
  // Set from a right drop until the next step opens; presses are ignored.
  bool iswing() const { return iswing_; }
  int rightDrops() const { return rightDrops_; }
  const rt::DisplayObjectPtr& dragged() const { return dragged_; }
  const std::string& analyticsName() const { return analyticsName_; }

  // The outline at the frame of the open step.
  void showCir();
  // The tray's next frame, its new pieces popping in.
  void tw();
  // "done" on the clip, then the analytics name; once.
  void sende() { EventClip::sende(analyticsName_); }

 protected:
  struct Member {
    std::string analyticsName;
    bool raiseOnPress = false;
  };
  explicit TrayChoiceEvent(Member member) : member_(std::move(member)) {}

  std::shared_ptr<rt::MovieClip> tbox() const { return child<rt::MovieClip>("tbox"); }
  std::shared_ptr<rt::MovieClip> hmc() const { return child<rt::MovieClip>("hmc"); }
  std::shared_ptr<rt::MovieClip> mv() const { return child<rt::MovieClip>("mv"); }

  // Frame 1; members call it first.
  virtual void setUp();
  // At the end of the right piece's flight, before the reward plays.
  virtual void rightPieceHome(rt::DisplayObject& piece) = 0;
  // Starts the reward segment of mv.
  virtual void playReward(rt::MovieClip& anim) { anim.play(); }
  // Before the tray goes to its next frame.
  virtual void beforeNextFrame() {}
  // Once the next step is open.
  virtual void stepOpened() = 0;
  // After the third reward: the press listener is gone and the tray hidden.
  virtual void finish() = 0;


 private:
  // Home and rotation of every piece of the tray's frame, at scale `scale`.
  void takeHomes(double scale);
  void ondown(rt::Event& e);
  void stageMove(rt::Event&);
  void stageUp(rt::Event&);
  void follow(rt::DisplayObject& piece);
  void stopFollowing();
  void rightDrop(const rt::DisplayObjectPtr& piece);
  void flyHome(const rt::DisplayObjectPtr& piece);
  void flightEnded(const rt::DisplayObjectPtr& piece);
  void rewardOver(rt::Event&);

  Member member_;
  std::string analyticsName_ = member_.analyticsName;
  int step_ = 0;
  bool iswing_ = false;
  int rightDrops_ = 0;
  rt::DisplayObjectPtr dragged_;
  bool dragging_ = false;
  std::weak_ptr<rt::DisplayObject> dragStage_;
  std::weak_ptr<rt::MovieClip> listenedTray_;
  std::weak_ptr<rt::MovieClip> listenedAnim_;
  bool started_ = false;
};

}  // namespace game
