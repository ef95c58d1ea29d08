// The dinosaur island's other puzzles of pairs: the statue, the two egg
// puzzles and the fountain. Each ends with its closing animation `doneMov`;
// the fountain and the second egg puzzle also play a first segment of it
// between their two boards.
#pragma once

#include "game/clips/puzzles/island_puzzle.h"

namespace game {

// Two boards, both left shown. The closing shows the star `star` (which
// hides itself again) and the statue's `doneMov`; the rabbit comes back
// in "hold1" at its "over".
class StatuePuzzle : public IslandPairedPuzzle {
 public:
  StatuePuzzle();

 protected:
  void closing() override;
};

// One board. The egg `eggMc` hatches in `doneMov`; at its "start" the egg
// and the grass `caoMc` go.
class EggPuzzleA : public IslandPairedPuzzle {
 public:
  EggPuzzleA();

 protected:
  void closing() override;
};

// Two boards, each hidden once done. After board 1 the fountain rises
// (doneMov from frame 1 to its own stop) while board 2 is played; the
// closing jumps it to its second segment, where the camera follows `rect`.
class FountainPuzzle : public IslandPairedPuzzle {
 public:
  static constexpr int kSecondSegment = 119;
  FountainPuzzle();

 protected:
  void betweenBoxes() override;
  void closing() override;
};

// Two boards, no cheer. The egg `doneMov` is on show from the start; after
// board 1 it plays to its "over1", and only then does board 2 pop in; after
// board 2 it plays on, its own rabbit taking over at "start" until "over2".
class EggPuzzleB : public IslandPairedPuzzle {
 public:
  EggPuzzleB();

 protected:
  void setUp() override;
  void opening() override;
  void betweenBoxes() override;
  void closing() override;

 private:
  // doneMov one frame on and playing, after `waits`.
  void stepDoneMov(const std::function<void(rt::MovieClip&)>& waits);
};

}  // namespace game
