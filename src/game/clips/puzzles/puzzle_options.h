// How a shape puzzle drags, turns, snaps and reacts. Every puzzle starts
// from its variant's defaults and changes what its own play needs, in its
// constructor.
#pragma once

#include <string>

namespace game {

// The scale a piece grows to when its board is shown.
enum class PopInTarget {
  OwnScaleX,  // both axes to the horizontal scale it was placed at
  OwnScales,  // each axis to its own placed scale
  One,
};

// How far above the finger a dragged piece hangs, as half of a height.
enum class Lift {
  None,                   // the piece's origin under the finger
  HalfHeightAtPress,      // its height in its parent's units, measured at the press
  HalfHeightLive,         // its height, measured again at every move
  HalfPartHeightAtPress,  // at the press: its height with one child, else its second child's
  HalfFirstPartHeight,    // its first child's height in its own units, measured when the board shows
};

// What a dragged piece does on its way over an outline it may fit.
enum class ApproachTurn {
  ToOutline,  // turns to the outline's rotation
  ToZero,     // turns upright
  None,
  DistanceScale,  // no turn: shrinks toward its outline, 0.36 + 0.42 x d / D
};

enum class SnapRotation { Outline, Zero, Unchanged };

// By-kind boards: the right drops that complete a board.
enum class CountTarget { Pieces, Outlines };

enum class BoxEnd {
  CheckAfterLastDrop,   // check() 1000 ms after the board's last right drop
  CheckAfterEveryDrop,  // every right drop starts its own 1000 ms check()
  MemberHandles,        // boardFilled() at the last right drop, nothing else
};

// A rabbit label and, optionally, a part of that pose played from a frame.
struct RabbitPose {
  std::string label;  // empty: the rabbit is left as it is
  std::string part = {};
  int partFrame = 1;
};

struct PuzzleOptions {
  int openingDelayMs = 0;  // from work() to the first board; 0 shows it at once
  PopInTarget popIn = PopInTarget::OwnScaleX;
  Lift lift = Lift::HalfHeightAtPress;
  // Adds the stage width over the screen's pixels per inch to the lift.
  bool liftByDpi = false;
  // The pressed piece goes on top of its siblings.
  bool raise = true;
  ApproachTurn approach = ApproachTurn::ToOutline;
  // A wrong drop also brings the piece back to the scales it had when its
  // board was shown (always so with the distance scale).
  bool homeRestoresScales = false;
  // By-kind boards: approach candidates only among outlines whose names start so.
  std::string approachPrefix;
  SnapRotation snapRotation = SnapRotation::Outline;
  CountTarget countTarget = CountTarget::Pieces;
  BoxEnd boxEnd = BoxEnd::CheckAfterLastDrop;
  RabbitPose reaction{"happy1"};  // check()'s pose after each board
  std::string analyticsName;      // logged right after "done"; none when empty

  [[nodiscard]] static PuzzleOptions paired() { return {}; }
  [[nodiscard]] static PuzzleOptions byKind() {
    PuzzleOptions o;
    o.popIn = PopInTarget::OwnScales;
    o.lift = Lift::HalfHeightLive;
    return o;
  }
};

}  // namespace game
