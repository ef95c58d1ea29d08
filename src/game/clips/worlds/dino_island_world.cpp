#include "game/clips/worlds/dino_island_world.h"

#include <optional>
#include <string_view>
#include <vector>

#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/end_picture.h"
#include "game/cui/control/sound_play_control.h"
#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm3";
constexpr double kArrivalSeconds = 1;
constexpr double kAfterLandingSeconds = 2;
constexpr double kFadeStep = 0.1;

// What the world does when an event of the island has ended, by its name, in
// this order: the adjust pan ends, speed, labels, target line, zoom, pieces,
// the jump to the next road point, the pose, the camera lock, then how the
// walk goes on.
enum class Then {
  walkOn,     // at once
  walkAfter,  // resetS() after afterSeconds
  flight,     // the flight under the fade, then the walk 2 s after the landing
  nextEvent,  // the event of the point jumped to starts at once
  finale,     // the finale and the end picture; the walk never goes on
};

struct Reaction {
  std::string_view event;
  bool stopAdjust = false;
  std::optional<double> speed{};
  // Empty keeps the labels as they are.
  std::string_view walk = "walk1";
  std::string_view hold = "hold1";
  std::optional<double> verticalCenter{};
  std::optional<double> zoom{};
  std::vector<int> pieces{};
  bool directToNextPot = false;
  std::string_view show{};
  std::optional<int> lock{};
  Then then = Then::walkOn;
  double afterSeconds = 0;
};

const std::vector<Reaction>& reactions() {
  static const std::vector<Reaction> table = {
      {.event = "e_flyship", .speed = DinoIslandWorld::kSlowSpeed, .show = "hold1", .lock = 0, .then = Then::flight},
      {.event = "e_cao",
       .stopAdjust = true,
       .pieces = {6},
       .directToNextPot = true,
       .show = "hold1",
       .lock = 0,
       .then = Then::walkAfter,
       .afterSeconds = 1},
      {.event = "e_rock", .pieces = {7, 8}, .show = "walk1"},
      {.event = "e_penquan",
       .stopAdjust = true,
       .directToNextPot = true,
       .show = "hold1",
       .lock = 0,
       .then = Then::nextEvent},
      {.event = "e_egg", .pieces = {9}, .show = "walk1", .lock = 20},
      {.event = "e_cake",
       .walk = "walk4",
       .hold = "hold4",
       .verticalCenter = 3.5,
       .zoom = 0.6,
       .pieces = {10},
       .directToNextPot = true,
       .show = "walk4",
       .lock = 0},
      {.event = "e_huoshan", .walk = "walk4", .hold = "hold4", .zoom = 1, .pieces = {11}, .show = "walk4", .lock = 0},
      {.event = "e_luo",
       .stopAdjust = true,
       .verticalCenter = 6,
       .directToNextPot = true,
       .show = "walk1",
       .lock = 20},
      {.event = "e_papa", .show = "walk1", .lock = 20},
      {.event = "e_bihua", .show = "walk1", .lock = 0},
      {.event = "e_jump", .walk = {}, .hold = {}, .then = Then::finale},
  };
  return table;
}

const Reaction* reactionFor(std::string_view event) {
  for (const Reaction& r : reactions())
    if (r.event == event) return &r;
  return nullptr;
}

// Before the framing of an event is measured: a zoom, or a piece.
struct PreAction {
  std::string_view event;
  std::optional<double> zoom{};
  int piece = 0;
};

const std::vector<PreAction>& preActions() {
  static const std::vector<PreAction> table = {
      {.event = "e_huoshan", .zoom = 0.8},
      {.event = "e_luo", .piece = 12},
      {.event = "e_bihua", .piece = 13},
  };
  return table;
}

// After the rabbit has been aimed at the next point; "r_qian_before" is the
// engine's own.
struct PointAction {
  std::string_view point;
  int piece = 0;
  // A label for the rabbit; "walkStr" shows the current walking label.
  std::string_view show{};
  std::optional<double> zoom{};
};

constexpr std::string_view kWalkLabel = "walkStr";

const std::vector<PointAction>& pointActions() {
  static const std::vector<PointAction> table = {
      {.point = "r_longgu", .piece = 4},
      {.point = "r_walk1", .piece = 5, .show = "slowwalk"},
      {.point = "r_walk2", .show = kWalkLabel},
      {.point = "r_muma1", .zoom = 0.5},
  };
  return table;
}

template <class T, class Key>
const T* entryFor(const std::vector<T>& table, std::string_view name, Key key) {
  for (const T& e : table)
    if (e.*key == name) return &e;
  return nullptr;
}

}  // namespace

PieceTable islandPieces() {
  return {"QSCENE",
          {{-11.5, -5.4},
           {1917.55, -5.4},
           {3845.55, -5.45},
           {6650.95, -5.45},
           {8544.2, -861},
           {12418.4, -137.6},
           {16278.35, -1544},
           {18190.1, -1539},
           {22018.55, -2302},
           {25888.5, -2305},
           {31645.5, -3431},
           {35506.95, -3426},
           {41268.15, -3426}}};
}

DinoIslandWorld::DinoIslandWorld() : RoadWalkEngine(islandParams(), islandPieces()) {
  addFrameScript(1, [this] { start(); });
}

void DinoIslandWorld::start() {
  initWorld();
  added_.clear();
  SoundPlayControl::playSoundMethod("bg", kMusic);
  showRabbit("hold1");
  for (int n : {1, 2, 3}) addPieceOnce(n);
  putRabbitOnFirstPot();
  moveSceneToBottom();
  listenScene();
  if (auto picture = child<EndPicture>("picMc"))
    picture->prepare(true);
  else
    runtime()->log("DinoIslandWorld has no end picture picMc");
  showBackButton();
  arrival_ = delayedCall(kArrivalSeconds, [this] {
    arrival_ = 0;
    arrive();
  });
  if (auto finale = child<rt::MovieClip>("mv")) {
    finale->stop();
    finale->setVisible(false);
  }
}

void DinoIslandWorld::addPieceOnce(int n) {
  if (!added_.insert(n).second) {
    runtime()->log("DinoIslandWorld adds piece " + std::to_string(n) + " only once");
    return;
  }
  addScene(n);
}

// The rabbit drops onto the island; the walk starts when it has landed.
void DinoIslandWorld::arrive() {
  rt::MovieClip& rabbit = *layers().rabbit;
  rabbit.setVisible(true);
  showRabbit("mv1");
  auto mv = rabbit.child<rt::MovieClip>("mv");
  if (!mv) {
    runtime()->log("the island rabbit has no mv in mv1");
    return;
  }
  waitedOn_ = mv;
  mv->listen(cue_event::kOver, std::static_pointer_cast<DinoIslandWorld>(shared_from_this()),
             &DinoIslandWorld::onArrivalOver);
  mv->play();
}

void DinoIslandWorld::onArrivalOver(rt::Event& e) {
  e.currentTarget->unlisten(cue_event::kOver, std::static_pointer_cast<DinoIslandWorld>(shared_from_this()),
                            &DinoIslandWorld::onArrivalOver);
  waitedOn_.reset();
  showRabbit("walk1");
  startWalk();
}

void DinoIslandWorld::stopWork() {
  cancelPending();
  stopAdjust();
  RoadWalkEngine::stopWork();
}

void DinoIslandWorld::cancelPending() {
  auto& tweens = runtime()->get<rt::Tweens>();
  for (rt::DelayedCallId* id : {&arrival_, &resume_}) {
    if (*id != 0) tweens.killDelayedCall(*id);
    *id = 0;
  }
  auto me = std::static_pointer_cast<DinoIslandWorld>(shared_from_this());
  if (auto part = waitedOn_.lock()) {
    part->unlisten(cue_event::kOver, me, &DinoIslandWorld::onArrivalOver);
    part->unlisten(cue_event::kOver, me, &DinoIslandWorld::onLandingOver);
  }
  waitedOn_.reset();
  if (flying_) DarkScene::getInstanse(runtime()->stage())->unlisten(DarkEvent::DARK_OVER, me, &DinoIslandWorld::onFlightDark);
  flying_ = false;
}

void DinoIslandWorld::preAction(const std::string& eventName) {
  const PreAction* p = entryFor(preActions(), eventName, &PreAction::event);
  if (!p) return;
  if (p->zoom) setCamera(*p->zoom);
  if (p->piece != 0) addPieceOnce(p->piece);
}

void DinoIslandWorld::roadPointAction(const std::string& potName) {
  const PointAction* p = entryFor(pointActions(), potName, &PointAction::point);
  if (!p) return;
  if (p->show == kWalkLabel)
    showRabbit(walkState().walkStr);
  else if (!p->show.empty())
    showRabbit(std::string(p->show));
  if (p->piece != 0) addPieceOnce(p->piece);
  if (p->zoom) setCamera(*p->zoom);
}

void DinoIslandWorld::reaction(const std::string& eventName, EventClip&) {
  const Reaction* r = reactionFor(eventName);
  if (!r) return;
  RoadWalkState& s = walkState();
  if (r->stopAdjust) stopAdjust();
  if (r->speed) s.v = *r->speed;
  if (!r->walk.empty()) s.walkStr = r->walk;
  if (!r->hold.empty()) s.holdStr = r->hold;
  if (r->verticalCenter) setVerticalCenter(*r->verticalCenter);
  if (r->zoom) setCamera(*r->zoom);
  for (int n : r->pieces) addPieceOnce(n);
  if (r->directToNextPot) directToNextPot();
  if (!r->show.empty()) showRabbit(std::string(r->show));
  if (r->lock) s.cameraLock = *r->lock;
  switch (r->then) {
    case Then::walkOn:
      s.onEvent = false;
      return;
    case Then::walkAfter:
      resumeAfter(r->afterSeconds);
      return;
    case Then::flight:
      fly();
      return;
    case Then::nextEvent:
      moveCameraByMc(layers().rabbit);
      // No walking: the point jumped to starts its event at once.
      if (s.nowPot) findEvent(s.nowPot->name());
      return;
    case Then::finale:
      playFinale(kEndButtons);
      return;
  }
}

void DinoIslandWorld::resumeAfter(double seconds) {
  resume_ = delayedCall(seconds, [this] {
    resume_ = 0;
    resetS();
  });
}

// The ship carries the rabbit on while the screen is covered.
void DinoIslandWorld::fly() {
  auto dark = DarkScene::getInstanse(runtime()->stage());
  flying_ = true;
  dark->listen(DarkEvent::DARK_OVER, std::static_pointer_cast<DinoIslandWorld>(shared_from_this()),
               &DinoIslandWorld::onFlightDark);
  dark->dark(kFadeStep);
}

void DinoIslandWorld::onFlightDark(rt::Event& e) {
  auto me = std::static_pointer_cast<DinoIslandWorld>(shared_from_this());
  e.currentTarget->unlisten(DarkEvent::DARK_OVER, me, &DinoIslandWorld::onFlightDark);
  flying_ = false;
  moveSceneToBottom();
  directToNextPot();
  rt::MovieClip& rabbit = *layers().rabbit;
  moveCameraByMc3(layers().rabbit);
  rabbit.setVisible(true);
  showRabbit("mv2");
  addPieceOnce(4);
  auto mv2 = rabbit.child<rt::MovieClip>("mv2");
  if (!mv2) {
    runtime()->log("the island rabbit has no mv2 in mv2");
    return;
  }
  waitedOn_ = mv2;
  mv2->listen(cue_event::kOver, me, &DinoIslandWorld::onLandingOver);
  mv2->play();
}

void DinoIslandWorld::onLandingOver(rt::Event& e) {
  e.currentTarget->unlisten(cue_event::kOver, std::static_pointer_cast<DinoIslandWorld>(shared_from_this()),
                            &DinoIslandWorld::onLandingOver);
  waitedOn_.reset();
  showRabbit("normal");
  resumeAfter(kAfterLandingSeconds);
}

}  // namespace game
