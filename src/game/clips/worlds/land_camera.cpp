// The land's camera: the zoom target, the 2 s camera moves, the start-up
// alignments and the shake of the world clip.
#include "game/clips/worlds/land_world.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {
constexpr double kZoomSteps = 60;
constexpr double kCameraSeconds = 2;
constexpr double kBottomPanSeconds = 3;
// The start-up pan leaves the scene's bottom this far below the screen's.
constexpr double kBelowBottom = 20;
constexpr double kShakeDepth = 10;
constexpr double kShakeSeconds = 0.05;
constexpr int kShakeRepeats = 100;
}  // namespace

bool LandWorld::cameraMoving() const { return cameraTween_ != 0 && tweens().pending(cameraTween_); }

void LandWorld::setCamera(double zoom) {
  state_.cameraSpeed = (zoom - layers_.scene->scaleX()) / kZoomSteps;
  state_.cameraDesScale = zoom;
}

void LandWorld::moveCamera(double dx, double dy, double) {
  // The zoom waits while this runs; a tween that takes the scene over ends the wait.
  cameraTween_ = tweens().to(layers_.scene, kCameraSeconds, {.x = rt::TweenEnd::by(dx), .y = rt::TweenEnd::by(dy)},
                             {.owner = owner()});
}

void LandWorld::moveCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc) {
  if (!mc) {
    runtime()->log("moveCameraByMc without a clip");
    return;
  }
  // The clip's origin comes to the middle of the view; bounds play no part.
  const rt::Point tl = globalToLocal({0, 0});
  const rt::Point br = globalToLocal({state_.stageWidth, state_.stageHeight});
  const rt::Point p = mc->localTo(*this, {0, 0});
  moveCamera((tl.x + br.x) / 2 - p.x, (tl.y + br.y) / 2 - p.y);
}

void LandWorld::setSceneTop() {
  rt::DisplayObjectContainer& scene = *layers_.scene;
  scene.setY(scene.y() + globalToLocal({0, 0}).y - scene.getBounds(*this).top());
}

void LandWorld::moveSceneToBottom() {
  rt::DisplayObjectContainer& scene = *layers_.scene;
  const double bottom = globalToLocal({0, state_.stageHeight}).y + kBelowBottom;
  const double dy = bottom - scene.getBounds(*this).bottom();
  tweens().to(layers_.scene, kBottomPanSeconds, {.y = rt::TweenEnd::by(dy)}, {.owner = owner()});
}

void LandWorld::shake() {
  // 101 half-swings, the last one downward: the world stays 10 units low.
  state_.shakeY = y();
  shakeTween_ = tweens().to(shared_from_this(), kShakeSeconds, {.y = state_.shakeY + kShakeDepth},
                            {.repeat = kShakeRepeats, .yoyo = true, .owner = owner()});
}

}  // namespace game
