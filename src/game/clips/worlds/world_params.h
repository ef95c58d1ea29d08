// What sets the following worlds apart, as data: one engine runs the ocean,
// the amusement park and the dinosaur island with these values.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/geom.h"

namespace rt {
class Library;
}

namespace game {

enum class AdjustPan {
  None,          // the world has no adjust pan
  RightAndDown,  // toward a target right of or below the stage's middle
  RightDownUp,   // also up, and ends by itself once the target is gone
};

// The form of moveSceneToBottom().
enum class SceneBottom {
  None,
  RabbitAboveBottom,   // a 3 s pan that brings the rabbit's feet 200 units above the bottom
  BackgroundAtBottom,  // at once, the background's bottom edge onto the stage's bottom
};

struct WorldParams {
  double startSpeed = 20;
  // Arrival when (next - rabbit) x velocity is at most this, on both axes.
  double arrivalTolerance = 0;
  // The rabbit is set onto each road point it reaches (else it keeps any overshoot).
  bool snapOntoPoint = false;
  // setCamera reaches its target in this many 20 ms ticks.
  double zoomSteps = 60;
  // The follow camera's vertical target line at the start, in sevenths of H.
  double verticalCenter = 3.5;
  // Background kept below the stage while the view moves down, in H.
  double keptBelowFraction = 0;
  bool moveByMcHoldsZoom = false;
  AdjustPan adjustPan = AdjustPan::None;
  bool hasDirectToNextPot = false;
  bool stopWorkStopsClips = false;
  // The end picture's exit also stops the world's scene listeners and every
  // clip, so the picture freezes during the exit fade.
  bool exitStopsClips = false;
  // Leaving the world (the back button, the end picture's exit) silences the
  // looping effects of the "warn" group.
  bool leaveStopsEffects = false;
  // The rabbit turns toward the event clip at its start.
  bool facing = true;
  // Framing takes an event clip's child "eventRect" for the clip.
  bool framesEventRect = false;
  // Framing takes the rabbit's child "rectMc" for the rabbit.
  bool framesRabbitRectMc = false;
  // Back-layer clips with init() get it called while their piece is emptied.
  bool initsBackLayer = false;
  bool listensRabbitIn = false;
  SceneBottom sceneBottom = SceneBottom::None;
  // A piece asked for a second time is not added again (its road points and
  // clips would be appended once more); the repeat is logged.
  bool addsPiecesOnce = false;
};

WorldParams oceanParams();
WorldParams parkParams();
WorldParams islandParams();

// Scene pieces by number: the class name is the prefix and the number, the
// position (scene units) entry number - 1.
struct PieceTable {
  std::string prefix;
  std::vector<rt::Point> positions;
};

// The table "pieces" of the world clip's symbol in the library: one row of
// x and y per piece.
PieceTable pieceTableOf(const rt::Library& library, const std::string& worldSymbol, std::string prefix);

}  // namespace game
