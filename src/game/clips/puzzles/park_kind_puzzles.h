// The park's puzzles by kind: the second ice cream, the balloon ride and the
// cotton-candy cart. Each plays its boards with the by-kind defaults and
// closes with its `doneMov`, whose "over" ends the event.
#pragma once

#include "game/clips/puzzles/kind_match_shape_puzzle.h"

namespace game {

// Two boards; the closing hides the cone `jiao` and the boards, and the
// animation's own rabbit stands in for the walking one from its "start"
// to its "over". The clip hides itself at the end.
class IceCreamPuzzleB : public KindMatchShapePuzzle {
 public:
  IceCreamPuzzleB();

 protected:
  void setUp() override;
  void closing() override;
};

// One board; as it pops in, the layer's siblings `m1`, `m2`, `m3` start to
// play. The rabbit rides in the closing animation, hidden from its first
// step; the clip hides itself at the end.
class ParkBalloonPuzzle : public KindMatchShapePuzzle {
 public:
  ParkBalloonPuzzle();

 protected:
  void setUp() override;
  void showbox() override;
  void closing() override;

 private:
  void playSiblings();
};

// Three boards, each left shown under the next; the rabbit is hidden from the
// animation's "start" on, and the clip and its animation stay shown at the end.
class CottonCandyCartPuzzle : public KindMatchShapePuzzle {
 public:
  CottonCandyCartPuzzle();

 protected:
  void setUp() override;
  void closing() override;
};

}  // namespace game
