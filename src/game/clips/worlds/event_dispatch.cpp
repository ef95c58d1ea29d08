/*
 * Runs a road point's event from the walk's stop to the clip's "done". findEvent turns the point's
 * name into a key, looks the clip up in lists_, poses the rabbit and passes the clip to arrange,
 * which moves the camera and starts work(); onDone then takes the clip off the list and applies
 * the scripted reaction. onPos, onManual and onStart answer other events by moving the rabbit, the
 * camera or the walk. The free functions hold the key and camera arithmetic and use only their
 * arguments.
 */
#include "game/clips/worlds/event_dispatch.h"

#include <algorithm>

#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {
constexpr std::size_t kKeyChars = 10;
// Equal to kFramingSeconds, so a delayed clip starts as the camera arrives; change the two
// together.
constexpr double kWorkDelaySeconds = 2;
constexpr double kFramingSeconds = 2;
constexpr double kDimmedAlpha = 0.5;
// "manual_scene" keeps this much room when the sender sticks out on the left.
constexpr double kManualLeftMargin = 50;

template <class T>
std::shared_ptr<T> sender(const rt::Event& e) {
  // Uses target, not currentTarget: for a bubbling event that is the clip that sent it, not the
  // object that listens.
  auto* obj = dynamic_cast<rt::DisplayObject*>(e.target);
  return obj ? std::dynamic_pointer_cast<T>(obj->shared_from_this()) : nullptr;
}
}  // namespace

std::string eventKey(std::string_view potName) {
  // "r_qian_before" gives "e_qian_befor", cut after ten characters. A name of one or two
  // characters gives just "e_", since substr(2) on a shorter name would throw.
  const std::string_view suffix = potName.size() > 2 ? potName.substr(2, kKeyChars) : std::string_view{};
  return "e_" + std::string(suffix);
}

Offset framingOffset(const FramingInput& in) {
  const rt::Rect u = in.clip.united(in.rabbit);
  const double w = in.stageWidth;
  const double h = in.stageHeight;
  // With a 1000 by 600 stage and the union centred at (700, 200), the move starts as (-200, 100).
  // A background from -50 to 650 allows at most 50 either way, so dy becomes 50; at root scale 0.5
  // the result is (-400, 100).
  Offset o{w / 2 - u.center().x, h / 2 - u.center().y};
  // The background must still cover the stage vertically after the move.
  const double down = -in.background.top();
  const double up = h - in.background.bottom();
  if (!(up < o.dy && o.dy < down)) o.dy = o.dy < 0 ? up : down;
  // The sums above are in stage pixels; dividing by the root's scale turns them into world-clip
  // units.
  o.dx /= in.rootScale;
  o.dy /= in.rootScale;
  return o;
}

Offset manualOffset(const rt::Rect& s, double stageWidth, double stageHeight) {
  Offset o;
  if (s.bottom() > stageHeight) o.dy = stageHeight - s.bottom();
  if (s.right() > stageWidth) o.dx = stageWidth - s.right();
  // Comes last and replaces the right side's answer, so a clip wider than the stage shows its left
  // edge. A left edge at -30 gives dx 80 and lands at 50.
  if (s.left() < 0) o.dx = kManualLeftMargin - s.left();
  return o;
}

void disableBackButton(const rt::DisplayObjectPtr& bt) {
  if (!bt) return;
  bt->setMouseEnabled(false);
  // The button's own flag does not cover its children, so a container needs both switched.
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(bt.get())) c->setMouseChildren(false);
  bt->setAlpha(kDimmedAlpha);
}

void enableBackButton(const rt::DisplayObjectPtr& bt) {
  if (!bt) return;
  bt->setMouseEnabled(true);
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(bt.get())) c->setMouseChildren(true);
  bt->setAlpha(1);
}

std::shared_ptr<EventClip> eventClipFor(const SceneLists& lists, const std::string& key, rt::Runtime& rt) {
  const rt::DisplayObjectPtr found = registeredEvent(lists, key);
  if (!found) return nullptr;
  auto clip = std::dynamic_pointer_cast<EventClip>(found);
  if (!clip) rt.log(key + " is no event clip (" + found->className() + ")");
  return clip;
}

void RoadWalkEngine::findEvent(const std::string& potName) {
  const std::string key = eventKey(potName);
  auto clip = eventClipFor(lists_, key, *runtime());
  if (!clip) return;
  disableBackButton(backButton());
  // Before any bounds are measured: a piece added here may grow the background.
  preAction(key);
  rt::MovieClip& rabbit = *layers_.rabbit;
  // The rabbit turns towards the clip; onDone sets the scale back to 1.
  if (params_.facing) rabbit.setScaleX(clip->x() > rabbit.x() ? 1 : -1);
  hold(key);
  state_.onEvent = true;
  clip->rabbit = layers_.rabbit;
  // Must come before arrange, which may call work() at once; a clip that ends inside work() would
  // otherwise go unheard.
  clip->listen(EventClip::kDone, self(), &RoadWalkEngine::onDone);
  const EventScript* row = eventScript(key);
  if (row && row->pre.framingDelay > 0) {
    std::weak_ptr<EventClip> weak = clip;
    delayedCall(row->pre.framingDelay, [this, weak] {
      // If the clip goes during the delay, it gets neither the camera move nor work(), as arrange
      // does both.
      if (auto c = weak.lock()) arrange(c);
    });
  } else {
    arrange(clip);
  }
}

void RoadWalkEngine::hold(const std::string& eventName) {
  rt::MovieClip& rabbit = *layers_.rabbit;
  const EventScript* row = eventScript(eventName);
  // An event without a script row gets the plain standing pose.
  const Standing standing = row ? row->pre.standing : Standing::Hold;
  if (standing == Standing::KeepPhase) {
    auto walk = rabbit.child<rt::MovieClip>("walkMc");
    const int phase = walk ? walk->currentFrame() : 1;
    showRabbit(state_.holdStr);
    if (auto held = rabbit.child<rt::MovieClip>("walkMc")) held->gotoAndPlay(phase);
  }
  if (standing != Standing::KeepPose) showRabbit(state_.holdStr);
}

void RoadWalkEngine::arrange(const std::shared_ptr<EventClip>& clip) {
  if (!clip) return;
  auto eventRect = params_.framesEventRect ? clip->getChildByName("eventRect") : nullptr;
  auto rectMc = params_.framesRabbitRectMc ? layers_.rabbit->getChildByName("rectMc") : nullptr;
  const Offset o = framingOffset({
      .clip = eventRect ? eventRect->stageBounds() : clip->stageBounds(),
      .rabbit = rectMc ? rectMc->stageBounds() : layers_.rabbit->stageBounds(),
      .background = layers_.bgLayer->stageBounds(),
      .stageWidth = state_.stageWidth,
      .stageHeight = state_.stageHeight,
      .rootScale = rootScale(),
  });
  // Nothing to wait for when the view already fits, so the clip starts in this same call.
  if (o.dx == 0 && o.dy == 0) {
    clip->work();
  } else {
    std::weak_ptr<EventClip> weak = clip;
    delayedCall(kWorkDelaySeconds, [weak] {
      if (auto c = weak.lock()) c->work();
    });
  }
  // The stage event aims the camera at its "dmc" child instead, but the framing offset still
  // decides whether work() waits.
  auto dmc = clip->name() == kStageEvent ? clip->getChildByName("dmc") : nullptr;
  if (dmc)
    moveCameraByMc(dmc);
  else
    moveCamera(o.dx, o.dy, kFramingSeconds);
}

void RoadWalkEngine::onDone(rt::Event& e) {
  auto clip = sender<EventClip>(e);
  if (!clip) return;
  enableBackButton(backButton());
  layers_.rabbit->setScaleX(1);
  // A second "done" of the same clip is not heard.
  clip->unlisten(EventClip::kDone, self(), &RoadWalkEngine::onDone);
  // Off the list, the clip can't be found again by eventClipFor; the local pointer keeps it alive
  // for the reaction.
  std::erase(lists_.events, std::static_pointer_cast<rt::DisplayObject>(clip));
  reaction(clip->name(), *clip);
  const EventScript* row = eventScript(clip->name());
  const Reaction& r = row ? row->reaction : script_.otherwise;
  // An unset lock leaves the camera lock as it was. It is applied after reaction(), which
  // therefore still sees the old value.
  if (r.lock) state_.cameraLock = *r.lock;
}

void RoadWalkEngine::onPos(rt::Event& e) {
  auto marker = sender<rt::DisplayObject>(e);
  if (!marker) return;
  // The marker's origin is converted to scene coordinates because it may sit deep inside a clip
  // with its own offset and scale.
  const rt::Point p = marker->localTo(*layers_.scene, {0, 0});
  layers_.rabbit->setPosition(p.x, p.y);
  // The rotation step stays; only the velocity is aimed anew.
  if (state_.nextPot) aimVelocity(p, potPosition(*state_.nextPot));
  layers_.rabbit->setVisible(true);
}

void RoadWalkEngine::onManual(rt::Event& e) {
  auto clip = sender<rt::DisplayObject>(e);
  if (!clip) return;
  // Stage pixels applied as they are.
  const Offset o = manualOffset(clip->stageBounds(), state_.stageWidth, state_.stageHeight);
  moveCamera(o.dx, o.dy, kFramingSeconds);
}

void RoadWalkEngine::onStart(rt::Event&) {
  stopAdjust();
  layers_.rabbit->setVisible(true);
  startWalk();
  nowAdjustAim_.reset();
  // Called last, so it finds the rabbit visible, the walk started and the old adjusting aim
  // cleared.
  onRabbitIn();
}

}  // namespace game
