// The walk and camera state of a following world, field by field as the
// worlds' reactions read and set it.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/display_object.h"

namespace game {

struct RoadWalkState {
  // Walk: speeds per step of 41.7 ms.
  double v = 20;
  double vx = 0;
  double vy = 0;
  double vr = 0;  // rotation added per tick
  rt::DisplayObjectPtr nowPot;
  rt::DisplayObjectPtr nextPot;  // null once the road has ended
  std::int64_t ttime = 0;        // clock of the previous tick, ms
  bool ispause = false;
  bool onEvent = false;
  bool ended = false;

  // Follow camera: velocities of the scene per step, catch-up flags
  // (0.5 after the rabbit left the band on the side of smaller coordinates,
  // -0.5 on the other side).
  double cameraVx = 0;
  double cameraVy = 0;
  double ax = 0;
  double ay = 0;
  int cameraLock = 0;     // walking ticks during which the follow holds still
  bool manualing = false;  // the follow leaves the scene's y alone

  // Zoom: step per tick and target.
  double cameraSpeed = 0;
  double cameraDesScale = 1;

  double verticalCenter = 3.5;  // sevenths of the stage height
  double minx = 0;              // world-clip x of the stage's left edge

  std::string walkStr = "walk1";
  std::string holdStr = "hold1";

  // Measured when the world starts.
  double stageWidth = 0;
  double stageHeight = 0;
  double gameScale = 1;  // the root clip's horizontal scale
};

}  // namespace game
