// The dinosaur island's puzzles by kind: the steps and the mural. Both have
// three boards and no init(): their frame 1 hides the boards and stops and
// hides `doneMov`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/clips/puzzles/kind_match_shape_puzzle.h"

namespace game {

// Each filled board is a step. `doneMov` draws the rabbit from the start
// and hops it up a step after each board, stopping at a "jump" where the
// next board pops in and the camera climbs to it; after the last board it
// climbs on, the camera going to `rect` at its third "jump", and its "over"
// ends the event. A board ends when its outlines are filled: spare pieces
// vanish with its `boxa`.
class StepsPuzzle : public KindMatchShapePuzzle {
 public:
  static constexpr const char kDoneMov[] = "doneMov";
  static constexpr const char kTop[] = "rect";
  StepsPuzzle();

 protected:
  void setUp() override;
  void opening() override;
  void check() override;
  void betweenBoxes() override;
  void closing() override;

 private:
  // doneMov plays on from where it stands, after `waits`; without it the
  // event ends.
  void climb(const std::function<void(rt::MovieClip&)>& waits);
  void moveCameraTo(const rt::DisplayObjectPtr& mc);
};

// Boards shown one over the other; the closing plays "done5" and `doneMov`
// with the boards hidden, and its "over" ends the event.
class MuralPuzzle : public KindMatchShapePuzzle {
 public:
  static constexpr const char kDoneMov[] = "doneMov";
  static constexpr const char kSound[] = "done5";
  MuralPuzzle();

 protected:
  void setUp() override;
  void closing() override;
};

}  // namespace game
