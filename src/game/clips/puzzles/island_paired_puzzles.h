// The dinosaur island's first puzzles of pairs: the time ship, the volcano
// (IslandPuzzleA), the dinosaur that throws the rabbit and the flying ship
// (IslandPuzzleB). All play their boards with the paired defaults; they
// differ in how they open and close.
#pragma once

#include "game/clips/puzzles/island_puzzle.h"

namespace game {

// One board of three pairs. Three voices laugh in the hole `dongMc` (its
// `v1`..`v3`) until the piece of the same digit is in; the rabbit is afraid
// until the board is done, then nods, and the event ends a second later.
class TimeShipPuzzle : public IslandPairedPuzzle {
 public:
  static constexpr const char kHole[] = "dongMc";
  static constexpr int kEndDelayMs = 1000;
  TimeShipPuzzle();

 protected:
  void opening() override;
  void afterSnap(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr& outline) override;
  void closing() override;

 private:
  std::shared_ptr<rt::MovieClip> voiceOf(const std::string& digit) const;
};

// Two boards, the first left shown under the second; no cheer. The closing
// hides both and plays `doneMov`, whose "over" ends the event. The rabbit
// is left as it stood.
class IslandPuzzleA : public IslandPairedPuzzle {
 public:
  IslandPuzzleA();

 protected:
  void closing() override;
};

// One board. As it pops in, the children `w1`..`w3` of a sibling `qq` (when
// the layer has one) start. The dinosaur `doneMov` throws the rabbit: at
// "move" the camera follows its `rect`, at "over" the rabbit is back.
class DinoThrowPuzzle : public IslandPairedPuzzle {
 public:
  static constexpr const char kSibling[] = "qq";
  DinoThrowPuzzle();

 protected:
  void showbox() override;
  void closing() override;

 private:
  void playSibling();
};

// Two boards; the ship `doneMov` flies off with the rabbit, which is still
// hidden at "done": the world brings it back.
class IslandPuzzleB : public IslandPairedPuzzle {
 public:
  IslandPuzzleB();

 protected:
  void closing() override;
};

}  // namespace game
