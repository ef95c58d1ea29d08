// The arithmetic of the follow camera and the zoom: what one tick decides
// from positions on the stage, and the zoom step applied to a scene.
#pragma once

#include "runtime/core/container.h"

namespace game {

// Speeds are given per step of this many milliseconds and scaled by the
// time that has passed.
inline constexpr double kStepMs = 41.7;
inline constexpr double kTickMs = 20;

// One axis of the follow camera.
struct FollowAxis {
  double cameraV = 0;  // the scene's velocity on the axis, per step
  double flag = 0;     // catch-up: 0.5 from the smaller side, -0.5 from the other
};

// p: the rabbit on the stage; line: where the camera wants it, with a band of
// halfBand on either side; walkV: the rabbit's own velocity on the axis. The
// first tick outside the band pulls by at least firstPull.
[[nodiscard]] FollowAxis followAxis(double p, double line, double halfBand, double flag, double walkV,
                                    double firstPull);

struct ZoomStep {
  double scale = 1;
  double speed = 0;  // 0 once the target is reached
};

// One zoom step; within two steps of the target it snaps onto it.
[[nodiscard]] ZoomStep zoomStep(double scale, double speed, double target);

// One zoom step of the scene about a stage point (the stage's bottom
// centre): the scene point under it stays there. Returns the new speed.
double zoomSceneAbout(rt::DisplayObjectContainer& scene, rt::Point anchor, double speed, double target);

}  // namespace game
