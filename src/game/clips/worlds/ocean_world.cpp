#include "game/clips/worlds/ocean_world.h"

#include <optional>
#include <string_view>
#include <vector>

#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

constexpr const char kMusic[] = "bgm3";
constexpr double kAfterSubmarineZoom = 0.9;

// What the world does when an event of the ocean has ended, by its name.
struct Reaction {
  std::string_view event;
  std::string_view walk = "walk3";
  std::string_view hold = "hold2";
  // The label the rabbit shows; empty keeps the pose the clip left.
  std::string_view show{};
  std::vector<int> pieces{};
  // How long the rabbit stands before it walks on; 0 walks on at once.
  int waitMs = 0;
  // Re-aimed from where the rabbit stands.
  bool reaim = false;
  std::optional<double> speed{};
  std::optional<double> zoom{};
};

const std::vector<Reaction>& reactions() {
  static const std::vector<Reaction> table = {
      {.event = "e_weiba", .walk = "walk2", .pieces = {4}, .speed = OceanWorld::kSlowSpeed},
      {.event = "e_haicao", .show = "walk3"},
      {.event = "e_beike", .show = "walk3", .reaim = true},
      {.event = "e_haikui", .show = "hold2", .pieces = {6}, .waitMs = 1500},
      {.event = "e_dance", .show = "hold3", .pieces = {7, 8}, .waitMs = 2500},
      {.event = "e_ship", .show = "walk3", .reaim = true},
      {.event = "e_wuzei", .show = "walk3", .pieces = {9}},
      {.event = "e_qian", .show = "walk3", .zoom = kAfterSubmarineZoom},
  };
  return table;
}

const Reaction* reactionFor(std::string_view event) {
  for (const Reaction& r : reactions())
    if (r.event == event) return &r;
  return nullptr;
}

}  // namespace

PieceTable oceanPieces(const rt::Library& library) {
  PieceTable table{"GSCENE", {}};
  for (const std::vector<double>& row : library.table("OceanWorld", "pieces", 2))
    table.positions.push_back({row[0], row[1]});
  return table;
}

OceanWorld::OceanWorld() : RoadWalkEngine(oceanParams(), {}) {
  addFrameScript(1, [this] { start(); });
}

void OceanWorld::constructed() {
  RoadWalkEngine::constructed();
  // The table comes with the world's assets, which the clip reaches only now.
  setPieces(oceanPieces(runtime()->library()));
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
  if (walkStart_ != 0) runtime()->get<rt::Tweens>().killDelayedCall(walkStart_);
  walkStart_ = 0;
  if (resume_ != 0) runtime()->get<rt::Timers>().clear(resume_);
  resume_ = 0;
  RoadWalkEngine::stopWork();
}

void OceanWorld::preAction(const std::string& eventName) {
  if (eventName == "e_weiba")
    addScene(3);
  else if (eventName == "e_beike")
    addScene(5);
}

void OceanWorld::roadPointAction(const std::string& potName) {
  if (potName != "r_eye") return;
  if (auto eye = layers().frontLayer->child<rt::MovieClip>("eyeMc"))
    eye->gotoAndStop(1);
  else
    runtime()->log("OceanWorld has no eyeMc in its front layer at r_eye");
}

void OceanWorld::reaction(const std::string& eventName, EventClip&) {
  if (eventName == kStageEvent) {
    showEndPicture();
    return;
  }
  const Reaction* r = reactionFor(eventName);
  if (!r) return;
  RoadWalkState& s = walkState();
  // Takes effect at the next aiming: the leg walked now keeps its speed.
  if (r->speed) s.v = *r->speed;
  if (r->reaim) recal();
  s.walkStr = r->walk;
  s.holdStr = r->hold;
  if (r->zoom) setCamera(*r->zoom);
  if (!r->show.empty()) showRabbit(std::string(r->show));
  for (int n : r->pieces) addScene(n);
  if (r->waitMs > 0)
    resumeAfter(r->waitMs);
  else
    s.onEvent = false;
}

void OceanWorld::resumeAfter(int ms) {
  resume_ = timeout(ms, [this] {
    resume_ = 0;
    resetS();
  });
}

void OceanWorld::showEndPicture() {
  auto picture = child<EndPicture>("picMc");
  if (!picture) return;
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  picture->showPicture({.buttons = kEndButtons, .onExit = [this, weak] {
                          if (weak.lock()) stopWalkTimer();
                        }});
}

}  // namespace game
