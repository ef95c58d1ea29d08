// The engine's camera operations: zoom target, camera tweens, alignments
// and the adjust pan.
#include <cmath>

#include "game/clips/worlds/follow_camera.h"
#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace game {

namespace {
constexpr double kCameraSeconds = 2;
constexpr double kBottomPanSeconds = 3;
// moveSceneToBottom's ocean form leaves the rabbit this far above the bottom.
constexpr double kRabbitAboveBottom = 200;
constexpr double kByMc3Left = 500;
// The adjust pan closes a tenth of the distance per step.
constexpr double kPanPull = 10;
}  // namespace

// The id is kept after its tween ends, so the pending test is what ends the hold.
bool RoadWalkEngine::cameraMoving() const { return zoomHoldTween_ != 0 && tweens().pending(zoomHoldTween_); }

void RoadWalkEngine::setCamera(double zoom) {
  state_.cameraSpeed = (zoom - layers_.scene->scaleX()) / params_.zoomSteps;
  state_.cameraDesScale = zoom;
}

void RoadWalkEngine::moveCamera(double dx, double dy, double seconds) {
  // The zoom waits while this runs; a tween that takes the scene over ends the wait.
  zoomHoldTween_ = tweens().to(layers_.scene, seconds, {.x = rt::TweenEnd::by(dx), .y = rt::TweenEnd::by(dy)},
                               {.owner = owner()});
}

// The middle of the stage in the engine's own coordinates, so its scale and offset are taken out:
// a stage 1000 wide seen through scale 2 at the origin spans 0 to 500, centre 250.
rt::Point RoadWalkEngine::viewCentre() const {
  const rt::Point tl = globalToLocal({0, 0});
  const rt::Point br = globalToLocal({state_.stageWidth, state_.stageHeight});
  return {(tl.x + br.x) / 2, (tl.y + br.y) / 2};
}

void RoadWalkEngine::moveCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc) {
  if (!mc) {
    runtime()->log("moveCameraByMc without a clip");
    return;
  }
  // Clip and view centre are both in the engine's coordinates, so their difference is the pan that
  // centres the clip.
  const rt::Point p = mc->localTo(*this, {0, 0});
  const rt::Point c = viewCentre();
  const double dx = c.x - p.x;
  double dy = c.y - p.y;
  // Never lift the scene's bottom edge above the stage's bottom.
  const double gs = rootScale();
  // stageBounds is in stage pixels while dy is in engine units, hence the factor gs. With a stage
  // height of 600, a bottom that would land at 560 and gs 2, dy grows by 20.
  const double bottom = layers_.scene->stageBounds().bottom() + dy * gs;
  if (bottom < state_.stageHeight) dy += (state_.stageHeight - bottom) / gs;
  const rt::TweenId id = tweens().to(layers_.scene, kCameraSeconds,
                                     {.x = rt::TweenEnd::by(dx), .y = rt::TweenEnd::by(dy)}, {.owner = owner()});
  // Without this flag the pan runs but cameraMoving() does not report it.
  if (params_.moveByMcHoldsZoom) zoomHoldTween_ = id;
}

// Zooms while keeping the clip where it is on screen. The scene is given its final zoom for a
// moment to measure where the clip would land, then put back before the tween starts. A clip at x
// 300 that would land at 420 needs a shift of -120.
void RoadWalkEngine::pullCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc, double zoom) {
  if (!mc) {
    runtime()->log("pullCameraByMc without a clip");
    return;
  }
  rt::DisplayObjectContainer& scene = *layers_.scene;
  const rt::Point p1 = mc->localTo(*this, {0, 0});
  const double sx = scene.scaleX();
  const double sy = scene.scaleY();
  scene.setScale(zoom);
  const rt::Point p2 = mc->localTo(*this, {0, 0});
  // The axes are restored one by one because setScale has overwritten both.
  scene.setScaleX(sx);
  scene.setScaleY(sy);
  tweens().to(layers_.scene, kCameraSeconds,
              {.x = rt::TweenEnd::by(p1.x - p2.x), .y = rt::TweenEnd::by(p1.y - p2.y), .scale = zoom},
              {.owner = owner()});
}

void RoadWalkEngine::moveCameraByMc3(const std::shared_ptr<rt::DisplayObject>& mc) {
  if (!mc) {
    runtime()->log("moveCameraByMc3 without a clip");
    return;
  }
  // Puts the clip 500 units left of the view centre, at once and in x only: with the centre at 600
  // and the clip at 700, dx is -600 and the clip lands at 100.
  const double dx = viewCentre().x - mc->localTo(*this, {0, 0}).x - kByMc3Left;
  layers_.scene->setX(layers_.scene->x() + dx);
}

// Brings the scene's top edge to the stage's top. The distance is in stage pixels, so it is
// divided by the root scale: a top at -90 with scale 1.5 moves y by 60.
void RoadWalkEngine::setSceneTop() {
  const double top = layers_.scene->stageBounds().top();
  layers_.scene->setY(layers_.scene->y() - top / rootScale());
}

void RoadWalkEngine::moveSceneToBottom() {
  const double gs = rootScale();
  const double h = state_.stageHeight;
  switch (params_.sceneBottom) {
    case SceneBottom::None:
      missing("moveSceneToBottom");
      return;
    case SceneBottom::RabbitAboveBottom: {
      const double feet = layers_.rabbit->stageBounds().bottom();
      // The 200 is in engine units and is scaled to pixels before the subtraction. Height 900, gs
      // 1.5 and feet at 750 give (900 - 300 - 750) / 1.5, a move of -100.
      const double dy = (h - kRabbitAboveBottom * gs - feet) / gs;
      // The follow camera leaves y alone while the pan runs.
      state_.manualing = true;
      manualTween_ = tweens().to(layers_.scene, kBottomPanSeconds, {.y = rt::TweenEnd::by(dy)},
                                 {.onComplete =
                                      [this] {
                                        state_.manualing = false;
                                        manualTween_ = 0;
                                      },
                                  .owner = owner()});
      return;
    }
    // Placed at once without a tween, so manualing is cleared here and not in a completion
    // callback.
    case SceneBottom::BackgroundAtBottom: {
      const double bottom = layers_.bgLayer->stageBounds().bottom();
      layers_.scene->setY(layers_.scene->y() + (h - bottom) / gs);
      state_.manualing = false;
      return;
    }
  }
}

void RoadWalkEngine::adjustByMc(const std::shared_ptr<rt::DisplayObject>& mc) {
  if (params_.adjustPan == AdjustPan::None) {
    RoadWorld::adjustByMc(mc);
    return;
  }
  // One pan at a time: a new target replaces the old one.
  stopAdjust();
  // Held weakly, so the pan does not keep its target alive; adjustStep locks it on each tick.
  nowAdjustAim_ = mc;
  adjustTimer_ = runtime()->get<rt::Timers>().setInterval(kTickMs, [this] { adjustStep(); }, owner());
}

// An id of 0 means no pan is running, which makes a call without one harmless.
void RoadWalkEngine::stopAdjust() {
  if (adjustTimer_ != 0) runtime()->get<rt::Timers>().clear(adjustTimer_);
  adjustTimer_ = 0;
}

void RoadWalkEngine::adjustStep() {
  const bool upToo = params_.adjustPan == AdjustPan::RightDownUp;
  const auto target = nowAdjustAim_.lock();
  // Only the form that also pans up ends itself when the target is gone or has left its parent.
  // The other keeps its timer and skips ticks while there is no target.
  if (upToo && (!target || !target->parent())) {
    stopAdjust();
    return;
  }
  if (!target) return;
  rt::DisplayObjectContainer& scene = *layers_.scene;
  const double w = state_.stageWidth;
  const double h = state_.stageHeight;
  const double gs = state_.gameScale;
  const rt::Point p = target->localToGlobal({0, 0});
  const rt::Rect b = layers_.bgLayer->stageBounds();
  // Each tick takes a tenth of what is left, so the pan slows as it nears: a target at 700 on a
  // stage 1000 wide moves the scene by 20. A target left of the middle is not followed in x.
  if (p.x > w / 2) scene.setX(scene.x() - (p.x - w / 2) / kPanPull);
  // With upToo, a target between a third and half of the height causes no vertical move: on a
  // stage 900 high that band is 300 to 450.
  if (p.y > h / 2) {
    const double d = (p.y - h / 2) / kPanPull;
    if (b.bottom() - d / gs > h) scene.setY(scene.y() - d);
  } else if (upToo && p.y < h / 3) {
    const double d = (h / 3 - p.y) / kPanPull;
    if (b.top() + d / gs < 0) scene.setY(scene.y() + d);
  }
}

}  // namespace game
