/*
 * Runs the dinosaur island as a script of events and road points handed to RoadWalkEngine, plus
 * the parts that the script can't express as data. Frame 1 calls start(), which sets up the scene
 * and after a delay lets the rabbit drop in; the end of that animation starts the walk. The flight
 * leaves the script through fly(), goes on in onFlightDark() once the screen is dark, and comes
 * back to the walk through resetS(). Whatever is pending between these steps is held in arrival_,
 * resume_ and flying_, which cancelPending() uses to call it off.
 */
#include "game/clips/worlds/dino_island_world.h"

#include "game/clips/worlds/cue_events.h"
#include "game/core/one_shot_wait.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/cui/control/sound_play_control.h"
#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm3";
// This wait lies between start() and arrive(); the next one lies between the end of the "mv2"
// animation and resetS().
constexpr double kArrivalSeconds = 1;
constexpr double kAfterLandingSeconds = 2;
constexpr double kFadeStep = 0.1;
constexpr double kVolcanoFramingSeconds = 2;

// The labels of most reactions: walk in "walk1", stand in "hold1", show one.
RabbitLabels walk1(std::string show) { return {.walk = "walk1", .hold = "hold1", .show = std::move(show)}; }
RabbitLabels walk4() { return {.walk = "walk4", .hold = "hold4", .show = "walk4"}; }

}  // namespace

PieceTable islandPieces(const rt::Library& library) { return pieceTableOf(library, "DinoIslandWorld", "QSCENE"); }

// The engine starts with an empty second argument; the pieces follow in constructed(), before
// start() needs them.
DinoIslandWorld::DinoIslandWorld() : RoadWalkEngine(islandParams(), {}) {
  setScript(islandScript());
  addFrameScript(1, [this] { start(); });
}

void DinoIslandWorld::constructed() {
  RoadWalkEngine::constructed();
  // The table comes with the world's assets, which the clip reaches only now.
  setPieces(islandPieces(runtime()->library()));
}

// Needs a world already owned by a shared_ptr, so it can't be used in the constructor.
std::shared_ptr<DinoIslandWorld> DinoIslandWorld::me() {
  return std::static_pointer_cast<DinoIslandWorld>(shared_from_this());
}

// Pieces 1 to 3 are added by start(); the entries below bring in 4 to 13 along the road, so a new
// piece needs a place here too. Entries without walkOn continue in another way: e_flyship through
// the flight, e_penquan through nextEvent(), and e_jump by closing the world. The own hooks
// capture this, so the returned script must not be used after the world is gone.
WorldScript DinoIslandWorld::islandScript() {
  using W = WalkOn;
  return {
      .events =
          {
              // The ship's clip leaves the rabbit hidden; the flight shows it again.
              {"e_flyship",
               {.reaction = {.speed = kSlowSpeed, .labels = walk1("hold1"), .own = [this](EventClip&) { fly(); },
                             .lock = 0}}},
              {"e_cao",
               {.reaction = {.stopAdjust = true,
                             .labels = walk1("hold1"),
                             .directToNextPot = true,
                             .pieces = {6},
                             .piecesBeforeJump = true,
                             .lock = 0,
                             .walkOn = W::afterDelayedCall(1000)}}},
              {"e_rock", {.reaction = {.labels = walk1("walk1"), .pieces = {7, 8}, .walkOn = W::atOnce()}}},
              {"e_penquan",
               {.reaction = {.stopAdjust = true,
                             .labels = walk1("hold1"),
                             .directToNextPot = true,
                             .own = [this](EventClip&) { nextEvent(); },
                             .lock = 0}}},
              {"e_egg", {.reaction = {.labels = walk1("walk1"), .pieces = {9}, .lock = 20, .walkOn = W::atOnce()}}},
              {"e_cake",
               {.reaction = {.labels = walk4(),
                             .verticalCenter = 3.5,
                             .zoom = 0.6,
                             .directToNextPot = true,
                             .pieces = {10},
                             .lock = 0,
                             .walkOn = W::atOnce()}}},
              {"e_huoshan",
               {.pre = {.zoom = 0.8, .framingDelay = kVolcanoFramingSeconds},
                .reaction = {.labels = walk4(), .zoom = 1, .pieces = {11}, .lock = 0, .walkOn = W::atOnce()}}},
              {"e_luo",
               {.pre = {.pieces = {12}},
                .reaction = {.stopAdjust = true,
                             .labels = walk1("walk1"),
                             .verticalCenter = 6,
                             .directToNextPot = true,
                             .lock = 20,
                             .walkOn = W::atOnce()}}},
              {"e_papa", {.reaction = {.labels = walk1("walk1"), .lock = 20, .walkOn = W::atOnce()}}},
              {"e_bihua",
               {.pre = {.pieces = {13}}, .reaction = {.labels = walk1("walk1"), .lock = 0, .walkOn = W::atOnce()}}},
              {"e_jump", {.reaction = {.closing = Closing::finale(kEndButtons)}}},
          },
      .points =
          {
              {kZoomOutPoint, {.when = PointAction::When::BeforeEvent, .zoom = kZoomOutScale}},
              // The flight adds piece 4 too; whichever comes second is refused.
              {"r_longgu", {.pieces = {4}}},
              {"r_walk1", {.pieces = {5}, .labels = {.show = "slowwalk"}}},
              {"r_walk2", {.labels = {.showWalk = true}}},
              {"r_muma1", {.zoom = 0.5}},
          },
  };
}

void DinoIslandWorld::start() {
  initWorld();
  SoundPlayControl::playSoundMethod("bg", kMusic);
  showRabbit("hold1");
  for (int n : {1, 2, 3}) addScene(n);
  putRabbitOnFirstPot();
  moveSceneToBottom();
  listenScene();
  // A world without the picture is logged and still starts.
  if (auto picture = child<EndPicture>("picMc"))
    picture->prepare(true);
  else
    runtime()->log("DinoIslandWorld has no end picture picMc");
  showBackButton();
  // The id is cleared before arrive() runs, so that cancelPending() doesn't try to kill a call
  // that has already fired.
  arrival_ = delayedCall(kArrivalSeconds, [this] {
    arrival_ = 0;
    arrive();
  });
  // This "mv" is a child of the world, not the part of the same name that arrive() plays inside
  // the rabbit. It is kept stopped and hidden from the start.
  if (auto finale = child<rt::MovieClip>("mv")) {
    finale->stop();
    finale->setVisible(false);
  }
}

// The rabbit drops onto the island; the walk starts when it has landed.
void DinoIslandWorld::arrive() {
  playRabbitPart("mv1", "mv", [this] {
    showRabbit("walk1");
    startWalk();
  });
}

// The label is shown first, because the part is then looked up in the rabbit as it stands in that
// label. If the part is missing, this is logged and then() is not called, so nothing that hangs on
// it follows: no walk after "mv1", no resetS() after "mv2". The wait is set up before play(), so
// the "over" can't come before anyone listens.
void DinoIslandWorld::playRabbitPart(const std::string& label, const std::string& part, std::function<void()> then) {
  rt::MovieClip& rabbit = *layers().rabbit;
  rabbit.setVisible(true);
  showRabbit(label);
  auto mv = rabbit.child<rt::MovieClip>(part);
  if (!mv) {
    runtime()->log("the island rabbit has no " + part + " in " + label);
    return;
  }
  // Leaving stops every clip of the world, this one too, so its "over" never comes.
  waitFor(*mv, cue_event::kOver, weak_from_this(), std::move(then));
  mv->play();
}

void DinoIslandWorld::stopWork() {
  cancelPending();
  stopAdjust();
  RoadWalkEngine::stopWork();
}

// An id of 0 means that nothing is pending. Everything is reset on the way, so a second call finds
// zeros and false and does nothing.
void DinoIslandWorld::cancelPending() {
  auto& tweens = runtime()->get<rt::Tweens>();
  for (rt::DelayedCallId* id : {&arrival_, &resume_}) {
    if (*id != 0) tweens.killDelayedCall(*id);
    *id = 0;
  }
  if (flying_)
    DarkScene::getInstanse(runtime()->stage())->unlisten(DarkEvent::DARK_OVER, me(), &DinoIslandWorld::onFlightDark);
  flying_ = false;
}

// The camera is brought to the rabbit first, since no walk follows that would carry it along
// before the event begins.
void DinoIslandWorld::nextEvent() {
  moveCameraByMc(layers().rabbit);
  // No walking: the point jumped to starts its event at once. A point
  // without an event clip leaves the walk stopped, the back button usable.
  if (state().nowPot) findEvent(state().nowPot->name());
}

// The flag and the listener are set before the fade begins, so a stop at any moment of the fade
// finds something to take off.
void DinoIslandWorld::fly() {
  auto dark = DarkScene::getInstanse(runtime()->stage());
  flying_ = true;
  dark->listen(DarkEvent::DARK_OVER, me(), &DinoIslandWorld::onFlightDark);
  dark->dark(kFadeStep);
}

void DinoIslandWorld::onFlightDark(rt::Event& e) {
  // The dark scene is shared, so the listener goes first; otherwise a later fade would start the
  // landing again. Clearing flying_ tells cancelPending() that there is nothing left to remove.
  e.currentTarget->unlisten(DarkEvent::DARK_OVER, me(), &DinoIslandWorld::onFlightDark);
  flying_ = false;
  moveSceneToBottom();
  // The rabbit is put on its next point before the camera is moved by it; the other way round, the
  // camera would use the place it left.
  directToNextPot();
  moveCameraByMc3(layers().rabbit);
  playRabbitPart("mv2", "mv2", [this] {
    showRabbit("normal");
    // From here until the call fires, resume_ is the handle by which stopWork() can keep the walk
    // from going on.
    resume_ = delayedCall(kAfterLandingSeconds, [this] {
      resume_ = 0;
      resetS();
    });
  });
  // Runs at once, while the landing is still playing, and not after it: the callbacks above come
  // later.
  addScene(4);
}

}  // namespace game
