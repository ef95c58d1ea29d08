// One piece `r1` pops in beside the poster `box` with a hint animation `mov`;
// the child drags it onto the poster, judged by where the finger leaves the
// screen. The poster fills in (frame 2 of `box`), the piece grows and fades,
// and 1 s after the drop the clip reports "done". The rabbit is not touched.
#pragma once

#include <memory>

#include "game/clips/puzzles/shape_choice_event.h"
#include "runtime/core/geom.h"

namespace game {

class PosterEvent : public ShapeChoiceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "完成海报";
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kFadeSeconds = 1;
  static constexpr double kFadeScale = 1.5;
  static constexpr double kLift = 30;
  static constexpr double kTurnRadius = 300;
  static constexpr int kFilledFrame = 2;
  // In the clip's own coordinates: the poster's spot and the piece's waiting place.
  static constexpr rt::Point kTurnPoint{4.5, 529};
  static constexpr rt::Point kPosterSpot{4.5, 529.3};
  static constexpr rt::Point kWaitSpot{566, 371};
  static constexpr const char kTurned[] = "rotated";

  PosterEvent() : ShapeChoiceEvent(kAnalyticsName) {}

  void constructed() override;
  // Once: the piece pops in.
  void work() override;

  // Always 0: the turn the piece takes near the poster and on its way back.
  double initRotation = 0;
  bool dragging() const { return dragging_; }

 private:
  std::shared_ptr<rt::MovieClip> piece() const { return child<rt::MovieClip>("r1"); }
  std::shared_ptr<rt::MovieClip> hint() const { return child<rt::MovieClip>("mov"); }
  std::shared_ptr<rt::MovieClip> box() const { return child<rt::MovieClip>("box"); }

  void setUp();
  void showHint();
  void hideHint();
  void ondown(rt::Event&);
  void onDragMove() override;
  void onDragEnd() override;
  void follow(rt::DisplayObject& p) const;
  void rightDrop(const std::shared_ptr<rt::MovieClip>& p);
  void flyBack(const std::shared_ptr<rt::MovieClip>& p);

  bool started_ = false;
  bool dragging_ = false;
  bool accepted_ = false;
};

}  // namespace game
