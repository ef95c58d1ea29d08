/*
 * Moves the rabbit from road point to road point and steers the scene against it to keep it in
 * view. initWorld must come before addScene, because it clears the lists, and startWalk needs at
 * least one road point. From then on a timer calls walkTick, which culls, moves the rabbit,
 * corrects the camera and tests for arrival; an arrival may start an event and aims at the
 * following point. The shared walk state gates the tick: a pause stops all of it, while an event
 * or the end of the road still lets the zoom run.
 */
#include "game/clips/worlds/road_walk_engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/follow_camera.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace game {

RoadWalkEngine::RoadWalkEngine(WorldParams params, PieceTable pieces)
    : params_(std::move(params)), pieces_(std::move(pieces)) {
  state_.v = params_.startSpeed;
  state_.verticalCenter = params_.verticalCenter;
}

void RoadWalkEngine::constructed() {
  RoadWorld::constructed();
  layers_ = SceneLayers::of(*this);
}

std::shared_ptr<RoadWalkEngine> RoadWalkEngine::self() {
  return selfOf(this);
}

rt::Tweens& RoadWalkEngine::tweens() const { return runtime()->get<rt::Tweens>(); }

rt::TimerId RoadWalkEngine::timeout(double ms, std::function<void()> fn) {
  return runtime()->get<rt::Timers>().setTimeout(ms, std::move(fn), owner());
}

rt::DelayedCallId RoadWalkEngine::delayedCall(double seconds, std::function<void()> fn) {
  return tweens().delayedCall(seconds, std::move(fn), {}, owner());
}

// --- start-up -------------------------------------------------------------

void RoadWalkEngine::initWorld() {
  // Pieces added before this point would vanish from the walk, and clearing addedPieces_ lets
  // their numbers be added again.
  lists_.clear();
  addedPieces_.clear();
  const rt::Stage* stage = this->stage();
  if (!stage) throw rt::Error(className() + " must be on the stage when its world starts");
  state_.stageWidth = stage->stageWidth();
  state_.stageHeight = stage->stageHeight();
  state_.gameScale = rootScale();
  // The world's x of the stage's left edge, which cull() compares with. It is measured once:
  // camera moves shift the scene inside the world and leave it valid, but moving the world clip
  // itself would not.
  state_.minx = globalToLocal({0, 0}).x;
}

void RoadWalkEngine::putRabbitOnFirstPot() {
  if (lists_.pots.empty()) return;
  const rt::Point p = potPosition(*lists_.pots.front());
  layers_.rabbit->setPosition(p.x, p.y);
}

rt::DisplayObjectPtr RoadWalkEngine::backButton() const { return WorldHost::backButtonAbove(*this); }

double RoadWalkEngine::rootScale() const { return WorldHost::scaleAbove(*this); }

void RoadWalkEngine::showBackButton() {
  if (auto bt = backButton()) bt->setVisible(true);
}

void RoadWalkEngine::showRabbit(const std::string& label) {
  if (layers_.rabbit->hasLabel(label))
    layers_.rabbit->gotoAndStop(label);
  else
    runtime()->log("rabbit has no label " + label);
}

// --- scene ------------------------------------------------------------------

void RoadWalkEngine::addScene(int n) {
  // Piece numbers start at 1 and table entries at 0: with 18 positions, 1 to 18 pass and piece 18
  // reads entry 17.
  if (n < 1 || n > static_cast<int>(pieces_.positions.size())) {
    runtime()->log(className() + " has no scene piece " + std::to_string(n));
    return;
  }
  // The insert runs only for worlds that add a piece once; it reports false for a number already
  // in the set.
  if (params_.addsPiecesOnce && !addedPieces_.insert(n).second) {
    runtime()->log(className() + " adds piece " + std::to_string(n) + " only once");
    return;
  }
  auto piece = runtime()->library().create(pieces_.prefix + std::to_string(n));
  layers_.scene->addChild(piece);
  const rt::Point at = pieces_.positions[static_cast<std::size_t>(n - 1)];
  piece->setPosition(at.x, at.y);
  // The piece must already hang in the scene at its final place, because emptying converts the
  // children's positions through its current transform.
  emptyPiece(*piece, layers_, lists_, {.initBackLayer = params_.initsBackLayer});
}

void RoadWalkEngine::listenScene() {
  auto me = self();
  layers_.scene->listen(kPositionEvent, me, &RoadWalkEngine::onPos);
  layers_.scene->listen(kManualSceneEvent, me, &RoadWalkEngine::onManual);
  if (params_.listensRabbitIn) layers_.scene->listen(kRabbitInEvent, me, &RoadWalkEngine::onStart);
}

void RoadWalkEngine::unlistenScene() {
  auto me = self();
  layers_.scene->unlisten(kPositionEvent, me, &RoadWalkEngine::onPos);
  layers_.scene->unlisten(kManualSceneEvent, me, &RoadWalkEngine::onManual);
  layers_.scene->unlisten(kRabbitInEvent, me, &RoadWalkEngine::onStart);
}

// --- walk -----------------------------------------------------------------

void RoadWalkEngine::startWalk() {
  if (lists_.pots.empty()) {
    runtime()->log(className() + " has no road to walk");
    return;
  }
  state_.v = params_.startSpeed;
  state_.nowPot = lists_.pots.front();
  state_.nextPot = lists_.pots.size() > 1 ? lists_.pots[1] : nullptr;
  // A single road point leaves nothing to aim at, so the walk counts as ended; the timer still
  // starts and serves the zoom.
  if (state_.nextPot)
    aimVelocity(potPosition(*state_.nowPot), potPosition(*state_.nextPot));
  else
    state_.ended = true;
  state_.ttime = runtime()->now();
  state_.ax = state_.ay = 0;
  // The scene starts out moving against the rabbit at equal speed, until followCamera() picks
  // other speeds from where the rabbit stands.
  state_.cameraVx = -state_.vx;
  state_.cameraVy = -state_.vy;
  // Without this a second start would leave the first interval running with no id left to clear it
  // by.
  stopWalkTimer();
  walkTimer_ = runtime()->get<rt::Timers>().setInterval(kTickMs, [this] { walkTick(); }, owner());
}

void RoadWalkEngine::stopWalkTimer() {
  if (walkTimer_ != 0) runtime()->get<rt::Timers>().clear(walkTimer_);
  walkTimer_ = 0;
}

void RoadWalkEngine::pauseGame() { state_.ispause = true; }

void RoadWalkEngine::continueGame() {
  state_.ispause = false;
  // The first tick after the pause measures from now, so nothing jumps.
  state_.ttime = runtime()->now();
}

void RoadWalkEngine::stopWork() {
  // A walk-on that fired after leaving would still change the rabbit's pose and clear onEvent, so
  // it is cancelled before the rest.
  cancelWalkOn();
  cancelDelayedZoom();
  if (params_.stopWorkStopsClips) stopAll();
  if (params_.leaveStopsEffects) SoundPlayControl::stopSoundMethod("warn");
  unlistenScene();
  stopWalkTimer();
}

void RoadWalkEngine::walkTick() {
  if (state_.ispause) return;
  const std::int64_t now = runtime()->now();
  // Elapsed time in units of kStepMs: a tick that comes after two such steps gives dt = 2 and
  // moves the rabbit twice as far, so a late timer does not slow the walk.
  const double dt = static_cast<double>(now - state_.ttime) / kStepMs;
  // Updated even while an event holds the walk; otherwise the whole wait would count as walking
  // time on the first step afterwards.
  state_.ttime = now;
  // The zoom counts ticks, not time, and goes on during events.
  if (state_.cameraSpeed != 0 && !cameraMoving()) zoomTick();
  if (state_.onEvent || state_.ended) return;
  // Counts walking ticks only. A lock of 3 skips the camera on two ticks (3 to 2, 2 to 1) and
  // follows again on the third, when it reaches 0.
  if (state_.cameraLock > 0) --state_.cameraLock;
  cull(lists_, *this, state_.minx);
  rt::MovieClip& rabbit = *layers_.rabbit;
  rabbit.setPosition(rabbit.x() + state_.vx * dt, rabbit.y() + state_.vy * dt);
  if (state_.cameraLock == 0) followCamera(dt);
  // Unlike the position, the turn is added per tick and not scaled by dt; arrive() removes the
  // drift by setting the point's own rotation.
  rabbit.setRotation(rabbit.rotation() + state_.vr);
  if (arrived()) arrive();
}

void RoadWalkEngine::zoomTick() {
  // The bottom middle of the stage is the centre of the zoom. The returned speed is kept for the
  // next tick, and 0 ends the zooming.
  state_.cameraSpeed = zoomSceneAbout(*layers_.scene, {state_.stageWidth / 2, state_.stageHeight},
                                      state_.cameraSpeed, state_.cameraDesScale);
}

void RoadWalkEngine::followCamera(double dt) {
  rt::DisplayObjectContainer& scene = *layers_.scene;
  const double w = state_.stageWidth;
  const double h = state_.stageHeight;
  // Uses the speeds chosen on the previous tick; the new ones are worked out below, once the scene
  // has moved.
  scene.setX(scene.x() + state_.cameraVx * dt);
  // A start-up pan taken over by another tween never reports its end.
  if (state_.manualing && manualTween_ != 0 && !tweens().pending(manualTween_)) {
    state_.manualing = false;
    manualTween_ = 0;
  }
  if (!state_.manualing) {
    // Stop one step before the background's edge would enter the screen.
    const rt::Rect b = layers_.bgLayer->stageBounds();
    const double vy = state_.cameraVy;
    // A positive vy moves the scene down, so the top edge needs room above the screen: with vy =
    // 4, a top of -10 scrolls and a top of -3 does not. Otherwise the bottom edge counts, less the
    // kept fraction: with vy = -4, height 1080 and nothing kept, it must lie at 1084 or lower.
    const bool room = vy > 0 ? b.top() <= -vy : b.bottom() - params_.keptBelowFraction * h >= h - vy;
    if (room) scene.setY(scene.y() + vy * dt);
  }
  const rt::Point p = layers_.rabbit->localToGlobal({0, 0});
  // The vertical middle is given in sevenths of the stage height: 4 on a height of 700 means 400.
  // Each axis gets its returned flag back on the next tick.
  const FollowAxis vertical =
      followAxis(p.y, h * state_.verticalCenter / 7, h / 14, state_.ay, state_.vy, 0);
  state_.cameraVy = vertical.cameraV;
  state_.ay = vertical.flag;
  const FollowAxis horizontal = followAxis(p.x, w / 2, w / 14, state_.ax, state_.vx, 5);
  state_.cameraVx = horizontal.cameraV;
  state_.ax = horizontal.flag;
}

rt::Point RoadWalkEngine::potPosition(const rt::DisplayObject& pot) const { return game::potPosition(layers_, pot); }

rt::DisplayObjectPtr RoadWalkEngine::potAfter(const rt::DisplayObjectPtr& pot) const {
  return game::potAfter(lists_.pots, pot);
}

bool RoadWalkEngine::arrived() const {
  if (!state_.nextPot) return false;
  const rt::Point next = potPosition(*state_.nextPot);
  const rt::MovieClip& rabbit = *layers_.rabbit;
  const double a = params_.arrivalTolerance;
  // Distance left times velocity is positive while the point lies ahead and negative once it is
  // passed, whatever the direction: 10 left at vx = 5 gives 50, 2 beyond gives -10. Both axes must
  // pass. As the product grows with speed, the tolerance is not a plain distance.
  return (next.x - rabbit.x()) * state_.vx <= a && (next.y - rabbit.y()) * state_.vy <= a;
}

void RoadWalkEngine::arrive() {
  const rt::DisplayObjectPtr reached = state_.nextPot;
  state_.nowPot = reached;
  const std::string name = reached->name();
  // These actions can add pieces, which append road points. The following point is looked up only
  // later, so the walk can go on to a point added here.
  runPointAction(name, PointAction::When::BeforeEvent);
  rt::MovieClip& rabbit = *layers_.rabbit;
  rabbit.setRotation(reached->rotation());
  const rt::Point at = potPosition(*reached);
  // Without the snap the rabbit keeps its small offset from the point, while the next leg is still
  // aimed from the point itself.
  if (params_.snapOntoPoint) rabbit.setPosition(at.x, at.y);
  findEvent(name);
  state_.nextPot = potAfter(reached);
  if (!state_.nextPot) {
    state_.ended = true;
  } else {
    aimVelocity(at, potPosition(*state_.nextPot));
    aimRotation(at, *state_.nextPot);
  }
  // Too late to lengthen the road: if the point reached was the last, ended is already set, so a
  // piece carrying the next point must be added earlier.
  roadPointAction(name);
}

void RoadWalkEngine::aimVelocity(rt::Point from, rt::Point to) {
  // Splits the speed along the leg: v = 10 toward an offset of (30, 40) gives vx = 6 and vy = 8.
  // Two points at the same place give angle 0, hence movement to the right.
  const double angle = std::atan2(to.y - from.y, to.x - from.x);
  state_.vx = state_.v * std::cos(angle);
  state_.vy = state_.v * std::sin(angle);
}

void RoadWalkEngine::aimRotation(rt::Point from, const rt::DisplayObject& to) {
  // Ticks the leg takes, judged by x alone, so vx must be aimed first. A leg 100 wide at vx = 6
  // gives 16 whole steps, and a turn from 0 to 32 degrees then adds 2 per tick.
  const double steps = std::abs(std::trunc((potPosition(to).x - from.x) / state_.vx));
  const double fromRotation = state_.nowPot ? state_.nowPot->rotation() : layers_.rabbit->rotation();
  // A leg shorter than one step gets no rotation step; the arrival sets the
  // point's rotation anyway.
  state_.vr = std::isfinite(steps) && steps >= 1 ? (to.rotation() - fromRotation) / steps : 0;
}

// Lands on the point as arrive() does, but looks for no event and runs no point action there.
// onEvent stays as it is, so during an event the rabbit waits on the new point until something
// clears it.
void RoadWalkEngine::directToNextPot() {
  if (!params_.hasDirectToNextPot) {
    RoadWorld::directToNextPot();
    return;
  }
  // A jump needs a point to land on and one after it to aim at.
  if (!state_.nextPot) {
    toEnd("directToNextPot has no road point to land on");
    return;
  }
  const rt::DisplayObjectPtr reached = state_.nextPot;
  state_.nowPot = reached;
  const rt::Point at = potPosition(*reached);
  layers_.rabbit->setRotation(reached->rotation());
  layers_.rabbit->setPosition(at.x, at.y);
  state_.nextPot = potAfter(reached);
  if (!state_.nextPot) {
    toEnd("directToNextPot has no road point after " + reached->name());
    return;
  }
  aimVelocity(at, potPosition(*state_.nextPot));
  aimRotation(at, *state_.nextPot);
}

void RoadWalkEngine::toEnd(const std::string& why) {
  state_.ended = true;
  runtime()->log(className() + ": " + why + "; the walk ends");
}

// Aims from the rabbit's real place instead of nowPot, and also brings a changed v into the
// current leg. With no next point the old velocity stays.
void RoadWalkEngine::recal() {
  if (!state_.nextPot) return;
  const rt::Point from{layers_.rabbit->x(), layers_.rabbit->y()};
  aimVelocity(from, potPosition(*state_.nextPot));
  aimRotation(from, *state_.nextPot);
}

void RoadWalkEngine::resetS() {
  showRabbit(state_.walkStr);
  state_.onEvent = false;
}

}  // namespace game
