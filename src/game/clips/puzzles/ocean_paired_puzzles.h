// The ocean's puzzles of pairs: the fish tail, the shell dance and the squid.
#pragma once

#include <memory>

#include "game/clips/puzzles/paired_shape_puzzle.h"

namespace game {

// Pieces shrink as they near their outline and never turn. The closing
// hides the clip and plays the tail animation that stands beside it: the
// first child named "mv" of the clip's own layer.
class TailPuzzle : public PairedShapePuzzle {
 public:
  static constexpr const char kTailName[] = "mv";

  TailPuzzle();
  // The tail animation, or null when the layer has none.
  std::shared_ptr<rt::MovieClip> tail() const;

 protected:
  void showbox() override;
  void closing() override;
};

// Pieces pop in to scale 1; the rabbit dances while `mv` plays.
class ShellDancePuzzle : public PairedShapePuzzle {
 public:
  static constexpr int kEndDelayMs = 2000;
  ShellDancePuzzle();

 protected:
  void setUp() override;
  void closing() override;
};

// Two boards; after each the squid `mv` plays a segment. A second after
// board 2 shows, the clip asks its world to bring it onto the screen.
class SquidPuzzle : public PairedShapePuzzle {
 public:
  static constexpr const char kManualScene[] = "manual_scene";
  SquidPuzzle();

 protected:
  void setUp() override;
  void showbox() override;
  void boardFilled() override;
  void betweenBoxes() override;
  void closing() override;
};

}  // namespace game
