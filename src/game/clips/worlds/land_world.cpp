#include "game/clips/worlds/land_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/follow_camera.h"
#include "game/clips/worlds/world_host.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm2";
constexpr double kStartWalkMs = 1000;
// The middle band of the screen, in sevenths.
constexpr double kBandLow = 3.0 / 7;
constexpr double kBandHigh = 4.0 / 7;
// The vertical pan gains this much speed a tick while the rabbit is outside the band.
constexpr double kPanGain = 0.1;
// Room kept below the screen before the pan down stops.
constexpr double kPanBottomMargin = 20;
// The lock walks the rabbit once the older background ends this close to the right edge.
constexpr double kLockMargin = 50;
// The rabbit turns this share of the way to the next point's rotation a tick.
constexpr double kTurnShare = 0.1;

}  // namespace

LandWorld::LandWorld(std::string piecePrefix) : piecePrefix_(std::move(piecePrefix)) {
  addFrameScript(1, [this] { init(); });
}

void LandWorld::constructed() {
  RoadWorld::constructed();
  layers_ = SceneLayers::of(*this);
  // The table comes with the world's assets, which the clip reaches only now.
  for (const std::vector<double>& row : runtime()->library().table(className(), "sceneYs", 1))
    state_.sceneYs.push_back(row[0]);
}

std::shared_ptr<LandWorld> LandWorld::self() { return std::static_pointer_cast<LandWorld>(shared_from_this()); }

rt::Tweens& LandWorld::tweens() const { return runtime()->get<rt::Tweens>(); }

double LandWorld::rootScale() const { return WorldHost::scaleAbove(*this); }

rt::DisplayObjectPtr LandWorld::backButton() const { return WorldHost::backButtonAbove(*this); }

void LandWorld::later(double ms, std::function<void()> fn) {
  auto& timers = runtime()->get<rt::Timers>();
  std::erase_if(timers_, [&](rt::TimerId id) { return !timers.pending(id); });
  timers_.push_back(timers.setTimeout(ms, std::move(fn), owner()));
}

void LandWorld::cancelScheduled() {
  auto& timers = runtime()->get<rt::Timers>();
  for (rt::TimerId id : timers_) timers.clear(id);
  timers_.clear();
  if (walkTimer_ != 0) timers.clear(walkTimer_);
  walkTimer_ = 0;
}

// --- start-up -------------------------------------------------------------

void LandWorld::init() {
  const rt::Stage* stage = this->stage();
  if (!stage) throw rt::Error("LandWorld must be on the stage when its world starts");
  state_.stageWidth = stage->stageWidth();
  state_.stageHeight = stage->stageHeight();
  SoundPlayControl::playSoundMethod(sound_group::kMusic, kMusic);
  if (auto picture = child<EndPicture>("picMc"))
    picture->prepare(false);
  else
    runtime()->log("LandWorld has no end picture picMc");
  setSceneTop();
  moveSceneToBottom();
  // The walk begins while the pan down still runs.
  later(kStartWalkMs, [this] { startWalk(); });
  state_.sceneID = 1;
  // Its first frame is the walking pose, kept until the first event.
  layers_.rabbit->gotoAndStop(1);
  state_.minx = globalToLocal({0, 0}).x;
  if (auto bt = backButton()) bt->setVisible(true);
}

void LandWorld::startWalk() {
  lists_.clear();
  for (const auto& pot : layers_.roadLayer->children()) {
    if (!dynamic_cast<rt::MovieClip*>(pot.get())) continue;
    pot->setProp(kStyleProp, static_cast<int>(Style::Road));
    lists_.pots.push_back(pot);
    lists_.stuffs.push_back({pot, Style::Road});
  }
  for (const auto& bg : layers_.bgLayer->children()) {
    if (!dynamic_cast<rt::MovieClip*>(bg.get())) continue;
    bg->setProp(kStyleProp, static_cast<int>(Style::Normal));
    lists_.stuffs.push_back({bg, Style::Normal});
  }
  if (lists_.pots.size() < 2) {
    runtime()->log("LandWorld has no road to walk");
    return;
  }
  state_.nowPot = lists_.pots[0];
  state_.nextPot = lists_.pots[1];
  state_.v = 15;
  // The rabbit starts where the scene places it; the first leg is aimed
  // along the road, not from the rabbit.
  aimFrom(potPosition(*state_.nowPot));
  state_.ttime = runtime()->now();
  if (walkTimer_ != 0) runtime()->get<rt::Timers>().clear(walkTimer_);
  walkTimer_ = runtime()->get<rt::Timers>().setInterval(
      kTickMs, [this] { ontick(); }, owner());
  addnewScene();
}

void LandWorld::addnewScene() {
  ++state_.sceneID;
  const auto entry = static_cast<std::size_t>(state_.sceneID - 2);
  if (state_.sceneID > kLastPiece || entry >= state_.sceneYs.size()) return;
  auto piece = runtime()->library().create(piecePrefix_ + std::to_string(state_.sceneID));
  // On the right end of the backgrounds as they have scrolled so far.
  const double right = layers_.bgLayer->getBounds(*layers_.scene).right();
  layers_.scene->addChild(piece);
  piece->setPosition(right, state_.sceneYs[entry]);
  emptyPiece(*piece, layers_, lists_,
             {.backgroundOverlap = kBackgroundOverlap, .cullBackground = true, .frontFirst = true});
}

// --- pause and stop -------------------------------------------------------

void LandWorld::pauseGame() { state_.ispause = true; }

void LandWorld::continueGame() {
  state_.ispause = false;
  // The first tick after the pause measures from now, so nothing jumps.
  state_.ttime = runtime()->now();
}

void LandWorld::stopWork() {
  stopped_ = true;
  cancelScheduled();
  tweens().killTweensOf(layers_.scene);
  if (shakeTween_ != 0) tweens().kill(shakeTween_);
  shakeTween_ = 0;
  // The rabbit's looping effects end with the world.
  SoundPlayControl::stopSoundMethod(sound_group::kWarn);
}

// --- the tick -------------------------------------------------------------

rt::Point LandWorld::potPosition(const rt::DisplayObject& pot) const { return game::potPosition(layers_, pot); }

void LandWorld::ontick() {
  if (state_.ispause) return;
  const std::int64_t now = runtime()->now();
  const double dt = static_cast<double>(now - state_.ttime) / kStepMs;
  state_.ttime = now;
  // The zoom counts ticks, not time, and goes on during events.
  if (state_.cameraSpeed != 0 && !cameraMoving()) zoomTick();
  if (state_.onEvent || state_.ended) return;

  rt::MovieClip& rabbit = *layers_.rabbit;
  rt::DisplayObjectContainer& scene = *layers_.scene;
  const double w = state_.stageWidth;
  // The rabbit climbs and descends itself; the road does not scroll vertically.
  rabbit.setY(rabbit.y() + state_.vy * dt);
  const rt::Point p = rabbit.localToGlobal({0, 0});
  verticalPan(p, dt);

  const double stride = std::abs(state_.vx) * dt;
  bool walked = false;
  if (p.x < w * kBandLow) {
    rabbit.setX(rabbit.x() + stride);
    walked = true;
  } else if (p.x > w * kBandHigh && !state_.sceneLock) {
    // The view catches up with the rabbit while the road goes on scrolling.
    scene.setX(scene.x() - stride);
  }
  if (state_.sceneLock && lockWalks()) {
    rabbit.setX(rabbit.x() + stride);
    walked = true;
  }
  if (!walked)
    for (const Stuff& s : lists_.stuffs) s.object->setX(s.object->x() - state_.vx * dt);
  cull(lists_, *this, state_.minx);

  if (state_.nextPot)
    rabbit.setRotation(rabbit.rotation() + (state_.nextPot->rotation() - rabbit.rotation()) * kTurnShare);
  if (arrived()) arrive();
}

void LandWorld::verticalPan(rt::Point p, double dt) {
  rt::DisplayObjectContainer& scene = *layers_.scene;
  const double h = state_.stageHeight;
  const rt::Rect bg = layers_.bgLayer->stageBounds();
  const double step = state_.cameraVy * dt;
  if (p.y < h * kBandLow) {
    // Only while background remains above the screen to be shown.
    if (bg.top() <= -std::abs(state_.vy)) {
      scene.setY(scene.y() + step);
      state_.cameraVy += kPanGain;
    }
  } else if (p.y > h * kBandHigh) {
    if (bg.bottom() >= h + std::abs(step) + kPanBottomMargin) {
      scene.setY(scene.y() - step);
      state_.cameraVy += kPanGain;
    }
  } else {
    state_.cameraVy = 0;
  }
}

bool LandWorld::lockWalks() const {
  // Backgrounds are inserted at the bottom: index 1 is the piece before the latest.
  if (layers_.bgLayer->numChildren() < 2) return false;
  return layers_.bgLayer->getChildAt(1)->stageBounds().right() < state_.stageWidth + kLockMargin;
}

void LandWorld::zoomTick() {
  state_.cameraSpeed = zoomSceneAbout(*layers_.scene, {state_.stageWidth / 2, state_.stageHeight}, state_.cameraSpeed,
                                      state_.cameraDesScale);
}

bool LandWorld::arrived() const {
  if (!state_.nextPot) return false;
  const rt::Point next = potPosition(*state_.nextPot);
  const rt::MovieClip& rabbit = *layers_.rabbit;
  // Passed along the walking direction; on a leg with vx != 0 this is the
  // test on x alone, and it also ends a vertical leg. A leg of no length
  // is passed at once.
  if (state_.vx == 0 && state_.vy == 0) return true;
  return (next.x - rabbit.x()) * state_.vx + (next.y - rabbit.y()) * state_.vy < 0;
}

void LandWorld::arrive() {
  const rt::DisplayObjectPtr reached = state_.nextPot;
  state_.nowPot = reached;
  layers_.rabbit->setRotation(reached->rotation());
  findEvent(reached->name());
  state_.nextPot = game::potAfter(lists_.pots, reached);
  if (!state_.nextPot) {
    toEnd();
    return;
  }
  aimFrom(potPosition(*reached));
}

void LandWorld::aimFrom(rt::Point from) {
  if (!state_.nextPot) return;
  const rt::Point to = potPosition(*state_.nextPot);
  const double len = std::hypot(to.x - from.x, to.y - from.y);
  state_.vx = len > 0 ? state_.v * (to.x - from.x) / len : 0;
  state_.vy = len > 0 ? state_.v * (to.y - from.y) / len : 0;
}

void LandWorld::showRabbit(const std::string& label) {
  if (layers_.rabbit->hasLabel(label))
    layers_.rabbit->gotoAndStop(label);
  else
    runtime()->log("rabbit has no label " + label);
}

}  // namespace game
