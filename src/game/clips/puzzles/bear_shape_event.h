// A bear shows a shape in its outline `hmc`; of the four pieces `t1`..`t4`
// on the tray `tbox` (the digit is the piece's shape number) the child gives
// it the one of that shape. The bear is happy (`mv.mv1`, `mv.mv2`), and after
// three shapes it eats honey (frame 2 of `mv`); 3000 ms later "done".
#pragma once

#include <array>
#include <memory>

#include "game/clips/puzzles/shape_choice_event.h"

namespace game {

class BearShapeEvent : public ShapeChoiceEvent {
 public:
  static constexpr const char kAnalyticsName[] = "完成熊";
  static constexpr int kSteps = 3;
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kFlightScale = 1.5;
  static constexpr int kConFilledFrame = 2;
  static constexpr int kHoneyFrame = 2;
  static constexpr int kDoneDelayMs = 3000;
  static constexpr std::array<const char*, 4> kPieces{"t1", "t2", "t3", "t4"};
  // Kept on each piece at work().
  static constexpr const char kScale[] = "scale";
  static constexpr const char kPx[] = "px";
  static constexpr const char kPy[] = "py";

  using Shapes = std::array<int, kSteps>;
  // The shapes asked for, from a random number in [0, 1): of 1..4 the entry
  // at 3 r rounded (halves upward) is left out, the rest in order.
  static Shapes shapesFor(double random);

  BearShapeEvent() : ShapeChoiceEvent(kAnalyticsName) {}

  void constructed() override;
  // Once: the tray pops in and step 1 opens.
  void work() override;

  int step() const { return step_; }
  const Shapes& sarr() const { return sarr_; }
  bool iswing() const { return iswing_; }
  const rt::DisplayObjectPtr& dragAim() const { return dragAim_; }

 private:
  std::shared_ptr<rt::MovieClip> tbox() const { return child<rt::MovieClip>("tbox"); }
  std::shared_ptr<rt::MovieClip> hmc() const { return child<rt::MovieClip>("hmc"); }
  std::shared_ptr<rt::MovieClip> bear() const { return child<rt::MovieClip>("mv"); }
  std::shared_ptr<rt::MovieClip> bearPart(const char* name) const;

  void setUp();
  void showShape();
  void ondown(rt::Event& e);
  void onDragMove() override {}
  void onDragEnd() override;
  bool isRightDrop(const rt::DisplayObject& piece) const;
  void rightDrop(const rt::DisplayObjectPtr& piece);
  void flightEnded(const rt::DisplayObjectPtr& piece);
  void happyOver(rt::Event&);
  void growPieces(bool toScale);

  int step_ = 0;
  Shapes sarr_{};
  bool iswing_ = false;
  rt::DisplayObjectPtr dragAim_;
  std::weak_ptr<rt::MovieClip> listenedHappy_;
  bool started_ = false;
};

}  // namespace game
