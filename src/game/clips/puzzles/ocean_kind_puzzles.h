// The ocean's puzzles by kind: the submarine, the seaweed and the shipwreck.
#pragma once

#include "game/clips/puzzles/kind_match_shape_puzzle.h"

namespace game {

// Three boards, each left shown under the next; ends with the "over" of `mv`.
class SubmarinePuzzle : public KindMatchShapePuzzle, public Initable {
 public:
  SubmarinePuzzle();
  void init() override { setUp(); }

 protected:
  void setUp() override;
  void closing() override;
};

// Ends 1500 ms after `mv` starts, while it still plays.
class SeaweedPuzzle : public KindMatchShapePuzzle, public Initable {
 public:
  static constexpr int kEndDelayMs = 1500;
  SeaweedPuzzle();
  void init() override { setUp(); }

 protected:
  void setUp() override;
  void closing() override;
};

// Upright pieces that never turn; the closing fades the outlines and raises
// the `ship`, then plays `mv`.
class ShipwreckPuzzle : public KindMatchShapePuzzle, public Initable {
 public:
  static constexpr int kEndDelayMs = 2000;
  ShipwreckPuzzle();
  void init() override { setUp(); }

 protected:
  void setUp() override;
  void closing() override;
};

}  // namespace game
