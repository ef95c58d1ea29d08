// The dinosaur island's puzzles by kind: the steps and the mural. Both have
// three boards and no init(): their frame 1 hides the boards and stops and
// hides `doneMov`.
#pragma once

#include "game/clips/puzzles/island_puzzle.h"

namespace game {

// Each filled board is a step. `doneMov` draws the rabbit from the start
// and hops it up a step after each board, stopping at a "jump" where the
// next board pops in and the camera climbs to it; after the last board it
// climbs on, the camera going to `rect` at its third "jump", and its "over"
// ends the event. A board ends when its outlines are filled: spare pieces
// vanish with its `boxa`.
class StepsPuzzle : public IslandPuzzle<KindMatchShapePuzzle> {
 public:
  static constexpr const char kTop[] = "rect";
  StepsPuzzle();

 protected:
  void opening() override;
  void check() override;
  void betweenBoxes() override;
  void closing() override;

 private:
  void moveCameraTo(const rt::DisplayObjectPtr& mc);
};

// Boards shown one over the other; the closing plays "done5" and `doneMov`
// with the boards hidden, and its "over" ends the event.
class MuralPuzzle : public IslandPuzzle<KindMatchShapePuzzle> {
 public:
  static constexpr const char kSound[] = "done5";
  MuralPuzzle() : IslandPuzzle("完成游乐场-壁画") {}

 protected:
  void closing() override;
};

}  // namespace game
