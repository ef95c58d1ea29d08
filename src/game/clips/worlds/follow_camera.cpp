#include "game/clips/worlds/follow_camera.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// A catch-up closes a twentieth of the distance per step.
constexpr double kPull = 20;
// Steps summed in floating point land a hair off the target; without this
// slack the snap would come one step late on some targets.
constexpr double kSnapSlack = 1e-9;
}  // namespace

FollowAxis followAxis(double p, double line, double halfBand, double flag, double walkV, double firstPull) {
  const double offset = (p - line) / kPull;
  if (flag != 0) {
    const bool reached = flag > 0 ? p >= line : p <= line;
    if (reached) return {-walkV, 0};
    return {-walkV - offset, flag};
  }
  if (p < line - halfBand) return {-walkV - std::min(offset, -firstPull), 0.5};
  if (p > line + halfBand) return {-walkV - std::max(offset, firstPull), -0.5};
  return {-walkV, 0};
}

ZoomStep zoomStep(double scale, double speed, double target) {
  const double next = scale + speed;
  if (std::abs(next - target) <= std::abs(2 * speed) + kSnapSlack) return {target, 0};
  return {next, speed};
}

double zoomSceneAbout(rt::DisplayObjectContainer& scene, rt::Point anchor, double speed, double target) {
  const rt::Point before = scene.globalToLocal(anchor);
  const ZoomStep z = zoomStep(scene.scaleX(), speed, target);
  scene.setScale(z.scale);
  const rt::Point after = scene.globalToLocal(anchor);
  scene.setPosition(scene.x() + (after.x - before.x) * z.scale, scene.y() + (after.y - before.y) * z.scale);
  return z.speed;
}

}  // namespace game
