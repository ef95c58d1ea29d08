// The amusement park's puzzles of pairs: the train, the first ice cream,
// the signpost, the windmill and the circus tent. All play their boards with
// the paired defaults and cheer "happy1" after each; they differ in how
// they close.
#pragma once

#include <string>

#include "game/clips/puzzles/paired_shape_puzzle.h"

namespace game {

// One board. The closing zooms the park out; a second later the train
// picture and the board go, the rabbit boards the train, and the "over" of
// the rabbit's `mv` in that state ends the event with the rabbit aboard.
class TrainPuzzle : public PairedShapePuzzle {
 public:
  static constexpr double kZoom = 0.7;
  static constexpr int kLeaveDelayMs = 1000;
  TrainPuzzle();

 protected:
  void closing() override;
};

// A closing that plays `doneMov` (stopped and hidden until then), hides
// every board and sends the rabbit to "happy2" or "happy3".
class DoneMovPuzzle : public PairedShapePuzzle {
 protected:
  // Cued: the animation's "start" hides the rabbit and its "over" ends the
  // event. Timed: the event ends endDelayMs after the closing starts.
  struct Closing {
    bool cued = false;
    int endDelayMs = 0;
    bool rabbitShownAtDone = true;
  };
  DoneMovPuzzle(Closing closing, std::string analyticsName);

  void setUp() override;
  void closing() override;

 private:
  void finish();

  Closing closing_;
};

class IceCreamPuzzleA : public DoneMovPuzzle {
 public:
  IceCreamPuzzleA() : DoneMovPuzzle({.cued = true}, "完成游乐场-冰激凌") {}
};

class ParkSignpostPuzzle : public DoneMovPuzzle {
 public:
  static constexpr int kEndDelayMs = 1000;
  ParkSignpostPuzzle() : DoneMovPuzzle({.endDelayMs = kEndDelayMs}, "完成游乐场-指路牌") {}
};

class WindmillPuzzle : public DoneMovPuzzle {
 public:
  static constexpr int kEndDelayMs = 6000;
  WindmillPuzzle() : DoneMovPuzzle({.endDelayMs = kEndDelayMs}, "完成游乐场-风车") {}
};

// Three boards. A dragged piece hangs by half its first part's height, taken
// when its board shows, so neither its scale nor its turn changes the lift.
// The tent's own drawing of the rabbit stays: "done" comes with it hidden.
class CircusTentPuzzle : public DoneMovPuzzle {
 public:
  CircusTentPuzzle();
};

}  // namespace game
