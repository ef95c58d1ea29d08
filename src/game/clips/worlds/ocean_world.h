// The ocean: the rabbit walks under the sea through the nine scene pieces
// "GSCENE1".."GSCENE9", meets nine events and ends at the stage event
// "e_tai", after which the end picture is shown over the scene.
#pragma once

#include <string>

#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/library.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/delayed_calls.h"

namespace game {

// Where each ocean piece lies in the scene; entry n - 1 is "GSCENE" + n.
// Read from the "pieces" table of the library's "OceanWorld"; throws
// rt::Error naming the file and the symbol where it is missing.
PieceTable oceanPieces(const rt::Library& library);

class OceanWorld : public RoadWalkEngine {
 public:
  static constexpr int kEndButtons = 9;
  // The walking speed from the road point after the tail puzzle on.
  static constexpr double kSlowSpeed = 15;

  OceanWorld();
  void constructed() override;

  // Stops listening on the scene and the walk timer; a walk that has not
  // started yet and a pending resume are called off too.
  void stopWork() override;

 private:
  // The table of the ocean's events and road points.
  WorldScript oceanScript();
  void start();
  // "r_eye": the front layer's eye stops on its first frame.
  void stopEye();

  rt::DelayedCallId walkStart_ = 0;
};

}  // namespace game
