#include "game/clips/worlds/park_world.h"

#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm3";
constexpr const char kRide[] = "long";
constexpr const char kWheelEvent[] = "e_motian";
constexpr double kRideDelaySeconds = 1;
// After "e_qiqiu" the wheel turns from here to its end.
constexpr int kWheelTurnFrom = 300;
// The camera holds still after the events that stop the rabbit at a stand.
constexpr int kLock = 20;
constexpr int kCartLock = 10;

// Most park reactions walk on in "walk1", standing in "hold1".
Reaction walk1(Reaction r) {
  if (!r.labels.walk) r.labels.walk = "walk1";
  if (!r.labels.hold) r.labels.hold = "hold1";
  if (r.labels.show.empty()) r.labels.show = *r.labels.walk;
  return r;
}

}  // namespace

PieceTable parkPieces(const rt::Library& library) { return pieceTableOf(library, "ParkWorld", "MSCENE"); }

ParkWorld::ParkWorld() : RoadWalkEngine(parkParams(), {}) {
  setScript(parkScript());
  addFrameScript(1, [this] { start(); });
}

void ParkWorld::constructed() {
  RoadWalkEngine::constructed();
  // The table comes with the world's assets, which the clip reaches only now.
  setPieces(parkPieces(runtime()->library()));
}

WorldScript ParkWorld::parkScript() {
  using W = WalkOn;
  return {
      .events =
          {
              {"e_fengche", {.reaction = walk1({.speed = kSlowSpeed, .lock = 0, .walkOn = W::atOnce()})}},
              // The train takes the rabbit on to the next point, riding it.
              {"e_train",
               {.reaction = {.labels = {.walk = "walk2", .hold = "hold2", .show = "walk2"},
                             .zoom = 1,
                             .zoomDelay = 1,
                             .directToNextPot = true,
                             .pieces = {5},
                             .lock = 0,
                             .walkOn = W::atOnce()}}},
              // Off the train at the balloon stall; the balloon lifts the rabbit into the sky.
              {"e_qiqiu",
               {.pre = {.pieces = {7, 8},
                        .labels = {.walk = "walk1", .hold = "hold1", .show = "offtrain"},
                        .standing = Standing::KeepPose,
                        .framingDelay = 2},
                .reaction = {.labels = {.walk = "walk3", .hold = "hold3", .show = "walk3"},
                             .verticalCenter = 3.5,
                             .zoom = 0.6,
                             .directToNextPot = true,
                             .own = [this](EventClip&) { turnWheel(); },
                             .walkOn = W::atOnce()}}},
              // The wheel's ride brings the rabbit down to the next point.
              {kWheelEvent,
               {.reaction = walk1({.stopAdjust = true,
                                   .labels = {.show = "hold1"},
                                   .verticalCenter = 6,
                                   .zoom = 1,
                                   .directToNextPot = true,
                                   .lock = 0,
                                   .walkOn = W::afterDelayedCall(1000)})}},
              {"e_paizi", {.pre = {.pieces = {9, 10}}, .reaction = walk1({.lock = kLock, .walkOn = W::atOnce()})}},
              {"e_icecream", {.pre = {.pieces = {11}}, .reaction = walk1({.lock = kLock, .walkOn = W::atOnce()})}},
              // The gift itself sets the rabbit on the next point before its "done".
              {"e_gift", {.pre = {.pieces = {12}}, .reaction = walk1({.lock = kLock, .walkOn = W::atOnce()})}},
              {"e_castle", {.pre = {.pieces = {13}}, .reaction = walk1({.lock = kLock, .walkOn = W::atOnce()})}},
              {"e_picture",
               {.pre = {.pieces = {15}},
                .reaction = walk1({.directToNextPot = true, .lock = kLock, .walkOn = W::atOnce()})}},
              {"e_muma",
               {.pre = {.pieces = {16}},
                .reaction = walk1({.labels = {.show = "normal"},
                                   .zoom = 1,
                                   .directToNextPot = true,
                                   .lock = 0,
                                   .walkOn = W::afterDelayedCall(1000)})}},
              {"e_che", {.pre = {.pieces = {17, 18}}, .reaction = walk1({.lock = kCartLock, .walkOn = W::atOnce()})}},
              {"e_tuan", {.reaction = {.closing = Closing::finale(kEndButtons)}}},
          },
      .points =
          {
              {kZoomOutPoint, {.when = PointAction::When::BeforeEvent, .zoom = kZoomOutScale}},
              {"r_cat", {.pieces = {3}}},
              {"r_cat2", {.pieces = {4}}},
              {"r_cat4", {.pieces = {6}}},
              {"r_pic1", {.pieces = {14}}},
              {"r_muma1", {.zoom = 1.1}},
          },
  };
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

void ParkWorld::turnWheel() {
  auto wheel = layers().backLayer->child<rt::MovieClip>(kWheelEvent);
  auto mv = wheel ? wheel->child<rt::MovieClip>("mv") : nullptr;
  if (auto con = mv ? mv->child<rt::MovieClip>("con") : nullptr) con->gotoAndPlay(kWheelTurnFrom);
}

void ParkWorld::endOwnWork() {
  if (rideStart_ != 0) runtime()->get<rt::Tweens>().killDelayedCall(rideStart_);
  rideStart_ = 0;
  stopAdjust();
  SoundPlayControl::stopSoundMethod(sound_group::kWarn);
}

void ParkWorld::stopWork() {
  endOwnWork();
  RoadWalkEngine::stopWork();
}

void ParkWorld::onPictureExit() { endOwnWork(); }

}  // namespace game
