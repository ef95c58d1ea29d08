#include "game/clips/worlds/park_world.h"

#include <optional>
#include <string_view>
#include <vector>

#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/end_picture.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm3";
constexpr const char kRide[] = "long";
constexpr const char kClosingEvent[] = "e_tuan";
constexpr const char kWheelEvent[] = "e_motian";
constexpr double kRideDelaySeconds = 1;
// After "e_qiqiu" the wheel turns from here to its end.
constexpr int kWheelTurnFrom = 300;

enum class WalkOn { atOnce, afterOneSecond };

// What the park does around one of its events, by the event's name: the
// pre-action before the event is framed, and the reaction after its "done".
struct ParkEvent {
  std::string_view event;
  // Pre-action.
  std::vector<int> piecesBefore{};
  // The pose the pre-action shows (the hold is then skipped); empty for none.
  std::string_view poseBefore{};
  // Reaction.
  std::string_view walk = "walk1";
  std::string_view hold = "hold1";
  std::string_view show = "walk1";
  std::optional<double> speed{};
  bool endAdjust = false;
  bool jump = false;  // directToNextPot(): the ride took the rabbit to the next point
  std::optional<double> zoom{};
  std::optional<double> zoomAfterOneSecond{};
  std::optional<double> verticalCenter{};
  std::vector<int> piecesAfter{};
  bool turnWheel = false;
  std::optional<int> lock{};  // none leaves the camera lock as it was
  WalkOn walkOn = WalkOn::atOnce;
};

const std::vector<ParkEvent>& parkEvents() {
  static const std::vector<ParkEvent> table = {
      {.event = "e_fengche", .speed = ParkWorld::kSlowSpeed, .lock = 0},
      {.event = "e_train",
       .walk = "walk2",
       .hold = "hold2",
       .show = "walk2",
       .jump = true,
       .zoomAfterOneSecond = 1,
       .piecesAfter = {5},
       .lock = 0},
      {.event = "e_qiqiu",
       .piecesBefore = {7, 8},
       .poseBefore = "offtrain",
       .walk = "walk3",
       .hold = "hold3",
       .show = "walk3",
       .jump = true,
       .zoom = 0.6,
       .verticalCenter = 3.5,
       .turnWheel = true},
      {.event = kWheelEvent,
       .show = "hold1",
       .endAdjust = true,
       .jump = true,
       .zoom = 1,
       .verticalCenter = 6,
       .lock = 0,
       .walkOn = WalkOn::afterOneSecond},
      {.event = "e_paizi", .piecesBefore = {9, 10}, .lock = 20},
      {.event = "e_icecream", .piecesBefore = {11}, .lock = 20},
      {.event = "e_gift", .piecesBefore = {12}, .lock = 20},
      {.event = "e_castle", .piecesBefore = {13}, .lock = 20},
      {.event = "e_picture", .piecesBefore = {15}, .jump = true, .lock = 20},
      {.event = "e_muma",
       .piecesBefore = {16},
       .show = "normal",
       .jump = true,
       .zoom = 1,
       .lock = 0,
       .walkOn = WalkOn::afterOneSecond},
      {.event = "e_che", .piecesBefore = {17, 18}, .lock = 10},
      {.event = kClosingEvent},
  };
  return table;
}

const ParkEvent* parkEvent(std::string_view name) {
  for (const ParkEvent& e : parkEvents())
    if (e.event == name) return &e;
  return nullptr;
}

// What reaching a road point does, after the rabbit has been aimed on.
struct RoadPointAction {
  std::string_view point;
  int piece = 0;
  std::optional<double> zoom{};
};

const std::vector<RoadPointAction>& roadPointActions() {
  static const std::vector<RoadPointAction> table = {
      {.point = "r_cat", .piece = 3},
      {.point = "r_cat2", .piece = 4},
      {.point = "r_cat4", .piece = 6},
      {.point = "r_pic1", .piece = 14},
      {.point = "r_muma1", .zoom = 1.1},
  };
  return table;
}

}  // namespace

PieceTable parkPieces() {
  return {"MSCENE",
          {{1.7, 5.4},
           {3864, 7},
           {5792, 5},
           {7719.7, 5.4},
           {9647.7, -286},
           {11575.7, -2491},
           {15398.25, -2491},
           {17326, 5.45},
           {19254, -46.5},
           {21182, 5.45},
           {23109.95, -46.5},
           {25037.95, 5.45},
           {26965.95, 5.45},
           {28894.2, 7.1},
           {30821.95, -1081},
           {36605.9, 7.1},
           {38533.9, -4.8},
           {40461.9, 7.1}}};
}

ParkWorld::ParkWorld() : RoadWalkEngine(parkParams(), parkPieces()) {
  addFrameScript(1, [this] { start(); });
}

void ParkWorld::start() {
  initWorld();
  SoundPlayControl::playSoundMethod("bg", kMusic);
  rt::MovieClip& rabbit = *layers().rabbit;
  rabbit.gotoAndStop(1);
  addScene(1);
  putRabbitOnFirstPot();
  // The opening ride brings the rabbit in.
  rabbit.setVisible(false);
  listenScene();
  if (auto picture = child<EndPicture>("picMc"))
    picture->prepare(true);
  else
    runtime()->log("ParkWorld has no end picture picMc");
  showBackButton();
  rideStart_ = delayedCall(kRideDelaySeconds, [this] {
    rideStart_ = 0;
    startRide();
  });
  if (auto mv = child<rt::MovieClip>("mv")) {
    mv->stop();
    mv->setVisible(false);
  }
  // The scene stays where the editor placed it until the ride's pan moves it.
}

void ParkWorld::startRide() {
  auto ride = layers().frontLayer->child<rt::MovieClip>(kRide);
  if (!ride) {
    runtime()->log("ParkWorld has no opening ride long in its front layer");
    return;
  }
  ride->play();
  adjustByMc(ride->getChildByName("rect"));
}

void ParkWorld::onRabbitIn() { addScene(2); }

void ParkWorld::cancelPending() {
  auto& tweens = runtime()->get<rt::Tweens>();
  for (rt::DelayedCallId* id : {&rideStart_, &trainZoom_}) {
    if (*id != 0) tweens.killDelayedCall(*id);
    *id = 0;
  }
  if (resume_ != 0) runtime()->get<rt::Timers>().clear(resume_);
  resume_ = 0;
  stopAdjust();
  SoundPlayControl::stopSoundMethod(sound_group::kWarn);
}

void ParkWorld::stopWork() {
  cancelPending();
  RoadWalkEngine::stopWork();
}

void ParkWorld::onPictureExit() { cancelPending(); }

void ParkWorld::preAction(const std::string& eventName) {
  const ParkEvent* e = parkEvent(eventName);
  if (!e) return;
  for (int n : e->piecesBefore) addScene(n);
  if (e->poseBefore.empty()) return;
  walkState().walkStr = "walk1";
  walkState().holdStr = "hold1";
  showRabbit(std::string(e->poseBefore));
}

void ParkWorld::roadPointAction(const std::string& potName) {
  for (const RoadPointAction& a : roadPointActions()) {
    if (a.point != potName) continue;
    if (a.piece > 0) addScene(a.piece);
    if (a.zoom) setCamera(*a.zoom);
  }
}

void ParkWorld::reaction(const std::string& eventName, EventClip&) {
  if (eventName == kClosingEvent) {
    playFinale(kEndButtons);
    return;
  }
  const ParkEvent* e = parkEvent(eventName);
  // A name without a reaction leaves the walk stopped.
  if (!e) return;
  RoadWalkState& s = walkState();
  if (e->endAdjust) stopAdjust();
  // Takes effect at the next aiming: the leg walked now keeps its speed.
  if (e->speed) s.v = *e->speed;
  s.walkStr = e->walk;
  s.holdStr = e->hold;
  showRabbit(std::string(e->show));
  if (e->jump) directToNextPot();
  if (e->zoom) setCamera(*e->zoom);
  if (e->zoomAfterOneSecond) {
    const double zoom = *e->zoomAfterOneSecond;
    trainZoom_ = delayedCall(1, [this, zoom] {
      trainZoom_ = 0;
      setCamera(zoom);
    });
  }
  if (e->verticalCenter) setVerticalCenter(*e->verticalCenter);
  for (int n : e->piecesAfter) addScene(n);
  if (e->turnWheel) turnWheel();
  if (e->lock) s.cameraLock = *e->lock;
  if (e->walkOn == WalkOn::afterOneSecond)
    resumeAfter(1000);
  else
    s.onEvent = false;
}

void ParkWorld::turnWheel() {
  auto wheel = layers().backLayer->child<rt::MovieClip>(kWheelEvent);
  auto mv = wheel ? wheel->child<rt::MovieClip>("mv") : nullptr;
  if (auto con = mv ? mv->child<rt::MovieClip>("con") : nullptr) con->gotoAndPlay(kWheelTurnFrom);
}

void ParkWorld::resumeAfter(int ms) {
  resume_ = timeout(ms, [this] {
    resume_ = 0;
    resetS();
  });
}

}  // namespace game
