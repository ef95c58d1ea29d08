/*
 * Sets up the ocean walk mostly as data: a script ties event and road point names to reactions,
 * and the engine underneath does the walking. The script is handed over in the constructor and the
 * piece table in constructed(), so both are in place when frame 1 runs start(). That lays the
 * opening scene and books the walk, and stopWork() calls the booking off if it has not fired.
 */
#include "game/clips/worlds/ocean_world.h"


#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm3";
constexpr double kAfterSubmarineZoom = 0.9;
// Every ocean reaction ends with the camera held for 20 ticks.
constexpr int kLock = 20;

// The ocean's reactions walk in "walk3" and stand in "hold2", but for the tail's.
Reaction walk3(Reaction r) {
  // Labels are filled in only where the entry left them unset: e_weiba keeps its walk2 and gains
  // hold2. The lock is overwritten whatever the entry says.
  if (!r.labels.walk) r.labels.walk = "walk3";
  if (!r.labels.hold) r.labels.hold = "hold2";
  r.lock = kLock;
  return r;
}

}  // namespace

PieceTable oceanPieces(const rt::Library& library) { return pieceTableOf(library, "OceanWorld", "GSCENE"); }

OceanWorld::OceanWorld() : RoadWalkEngine(oceanParams(), {}) {
  setScript(oceanScript());
  addFrameScript(1, [this] { start(); });
}

void OceanWorld::constructed() {
  RoadWalkEngine::constructed();
  // The table comes with the world's assets, which the clip reaches only now.
  setPieces(oceanPieces(runtime()->library()));
}

WorldScript OceanWorld::oceanScript() {
  using W = WalkOn;
  // Pieces 3 to 9 are brought in from here as the walk goes on: 3 and 4 by e_weiba, 5 by e_beike,
  // 6 by e_haikui, 7 and 8 by e_dance, 9 by e_wuzei. A piece number belongs in one entry only, and
  // start() has already laid 1 and 2. The closing event bypasses walk3(), so it sets its lock
  // itself and gets no walk or hold labels.
  return {
      .events =
          {
              {"e_weiba",
               {.pre = {.pieces = {3}, .standing = Standing::KeepPhase},
                // The rabbit keeps the pose the tail left it in.
                .reaction = walk3({.speed = kSlowSpeed,
                                   .labels = {.walk = "walk2"},
                                   .pieces = {4},
                                   .walkOn = W::atOnce()})}},
              {"e_haicao", {.reaction = walk3({.labels = {.show = "walk3"}, .walkOn = W::atOnce()})}},
              {"e_beike",
               {.pre = {.pieces = {5}},
                .reaction = walk3({.recal = true, .labels = {.show = "walk3"}, .walkOn = W::atOnce()})}},
              {"e_haikui",
               {.reaction = walk3({.labels = {.show = "hold2"}, .pieces = {6}, .walkOn = W::after(1500)})}},
              {"e_dance",
               {.reaction = walk3({.labels = {.show = "hold3"}, .pieces = {7, 8}, .walkOn = W::after(2500)})}},
              {"e_ship", {.reaction = walk3({.recal = true, .labels = {.show = "walk3"}, .walkOn = W::atOnce()})}},
              {"e_wuzei", {.reaction = walk3({.labels = {.show = "walk3"}, .pieces = {9}, .walkOn = W::atOnce()})}},
              {"e_qian",
               {.reaction = walk3(
                    {.labels = {.show = "walk3"}, .zoom = kAfterSubmarineZoom, .walkOn = W::atOnce()})}},
              {kStageEvent, {.reaction = {.closing = Closing::endPicture(kEndButtons), .lock = kLock}}},
          },
      .otherwise = {.lock = kLock},
      .points =
          {
              {kZoomOutPoint, {.when = PointAction::When::BeforeEvent, .zoom = kZoomOutScale}},
              {"r_eye", {.own = [this] { stopEye(); }}},
          },
  };
}

void OceanWorld::start() {
  initWorld();
  SoundPlayControl::playSoundMethod("bg", kMusic);
  layers().rabbit->gotoAndStop(1);
  addScene(1);
  addScene(2);
  putRabbitOnFirstPot();
  setSceneTop();
  moveSceneToBottom();
  // The walk begins on the next frame, while the pan down still runs.
  walkStart_ = delayedCall(0, [this] {
    // Cleared before the walk starts, so that a later stopWork() does not try to kill a call that
    // has already run.
    walkStart_ = 0;
    startWalk();
  });
  listenScene();
  if (auto picture = child<EndPicture>("picMc"))
    picture->prepare(true);
  else
    runtime()->log("OceanWorld has no end picture picMc");
  showBackButton();
}

void OceanWorld::stopWork() {
  // The pending start is called off before the engine stops, otherwise it could begin a walk in a
  // world already left.
  if (walkStart_ != 0) runtime()->get<rt::Tweens>().killDelayedCall(walkStart_);
  walkStart_ = 0;
  RoadWalkEngine::stopWork();
}

void OceanWorld::stopEye() {
  if (auto eye = layers().frontLayer->child<rt::MovieClip>("eyeMc"))
    eye->gotoAndStop(1);
  else
    runtime()->log("OceanWorld has no eyeMc in its front layer at r_eye");
}

}  // namespace game
