// The land's puzzles of pairs: the balloon, the little car and the signpost.
#pragma once

#include "game/clips/puzzles/paired_shape_puzzle.h"

namespace game {

// Two boards. The closing shows `xmc`; a second later the event ends and asks
// for an interstitial. `car` stays hidden: the world shows it afterwards.
class LandBalloonPuzzle : public PairedShapePuzzle {
 public:
  static constexpr int kEndDelayMs = 1000;
  LandBalloonPuzzle();

 protected:
  void setUp() override;
  void closing() override;
  void afterDone() override;
};

// One board; pieces hang from the finger and turn upright. Every right drop
// starts its own check a second later; the first that finds the board
// complete drives the rabbit off in its car, and the car's "over" ends it.
class CarPuzzle : public PairedShapePuzzle {
 public:
  static constexpr int kCarFrame = 61;
  static constexpr double kZoom = 0.8;
  static constexpr double kRabbitScale = 0.7;
  static constexpr double kShrinkSeconds = 1;
  CarPuzzle();

  bool isdone() const { return isdone_; }

 protected:
  void setUp() override;
  void check() override;
  void closing() override {}

 private:
  bool isdone_ = false;
};

// Two boards. The closing plays `doneMov`, hides board 2 (board 1 stays) and
// ends a second later, whether or not the animation is over.
class LandSignpostPuzzle : public PairedShapePuzzle {
 public:
  static constexpr int kEndDelayMs = 1000;
  LandSignpostPuzzle();

 protected:
  void setUp() override;
  void closing() override;
  void afterDone() override;
};

}  // namespace game
