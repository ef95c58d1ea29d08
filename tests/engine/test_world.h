// A small following world for the engine's tests, on the fixture library in
// tests/fixtures/testworld: a road of six points over pieces 1 and 2, the
// event "e_quick" that needs no camera move and "e_cam" that does, piece 3
// (an empty road layer and a position marker) added when "e_quick" ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/event_clip.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/container.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace enginetest {

// An event clip that reports "done" 450 ms after work().
class TestEventClip : public game::EventClip {
 public:
  // Off the 20 ms beat, so "done" never shares a millisecond with a walk tick.
  static constexpr double kRunMs = 450;

  void work() override {
    ++works;
    runtime()->log("work " + name());
    runtime()->get<rt::Timers>().setTimeout(kRunMs, [this] { finish(); }, weak_from_this());
  }
  void finish() {
    runtime()->log("done " + name());
    done();
  }

  int works = 0;
};

// Its framing needs no move where the world centres the camera on it first.
class QuickEvent : public TestEventClip {};
// Framed by a camera move (and by its eventRect where the world takes it).
class CameraEvent : public TestEventClip {};

// Sends the bubbling "position" on its first frame.
class TestMarker : public rt::MovieClip {
 public:
  TestMarker() {
    addFrameScript(1, [this] {
      rt::Event e("position", true);
      dispatchEvent(e);
    });
  }
};

// Scenery with a set-up that the island runs while emptying its piece.
class TestInitClip : public rt::MovieClip, public game::Initable {
 public:
  void init() override {
    ++inits;
    const rt::DisplayObject* layer = parent();
    pieceAtInit = layer && layer->parent() ? layer->parent()->className() : "";
  }

  int inits = 0;
  std::string pieceAtInit;
};

// A finale that reports "over" on its last frame and stops there.
class TestFinale : public rt::MovieClip {
 public:
  TestFinale() {
    addFrameScript(1, [this] {
      if (!visible()) stop();
    });
    addFrameScript(12, [this] {
      stop();
      dispatchEvent("over");
    });
  }
};

// Close to the dinosaur island (snap onto points), but facing the clips.
inline game::WorldParams testWorldParams() {
  game::WorldParams p = game::islandParams();
  p.facing = true;
  p.keptBelowFraction = 0;
  // The engine's tests add a piece twice to see what a second addition does.
  p.addsPiecesOnce = false;
  return p;
}

// The rows of the worlds' scripts that the engine's own steps read: the
// ocean's keep-phase tail, the park's balloon that keeps its pose and is
// framed late, the zoom point; with a lock after every event where given.
inline game::WorldScript testScript(std::optional<int> lockAfterEvery = {}) {
  game::WorldScript s;
  s.events["e_weiba"].pre.standing = game::Standing::KeepPhase;
  s.events["e_qiqiu"].pre = {.standing = game::Standing::KeepPose, .framingDelay = 2};
  s.points[game::kZoomOutPoint] = {.when = game::PointAction::When::BeforeEvent, .zoom = game::kZoomOutScale};
  s.otherwise.lock = lockAfterEvery;
  for (auto& [name, row] : s.events) row.reaction.lock = lockAfterEvery;
  return s;
}

inline game::PieceTable testPieces() { return {"TSCENE", {{0, 0}, {2000, 0}, {4000, 0}, {8000, 0}}}; }

struct TestWorldSetup {
  game::WorldParams params = testWorldParams();
  game::WorldScript script = testScript();
  // The script's pre-actions, reactions and point actions run (else the
  // test world's own below).
  bool runScript = false;
  std::vector<int> startPieces{1, 2};
  // When the walk starts after the world's first frame; none: the test starts it.
  std::optional<double> walkAfterMs{};
};

class TestWorld : public game::RoadWalkEngine {
 public:
  explicit TestWorld(TestWorldSetup setup) : RoadWalkEngine(setup.params, testPieces()), setup_(std::move(setup)) {
    setScript(setup_.script);
    addFrameScript(1, [this] { begin(); });
  }

  using RoadWalkEngine::playFinale;
  using RoadWalkEngine::showEndPicture;
  using RoadWalkEngine::walkState;
  using RoadWalkEngine::walkTick;
  using RoadWalkEngine::listenScene;
  void roadPointActionFor(const std::string& name) { roadPointAction(name); }

  // Names of the hooks run, as "pre e_x", "reached r_x", "reaction e_x".
  std::vector<std::string> hooks;
  // Replaces the reaction below when set.
  std::function<void(const std::string&)> react;

 protected:
  void preAction(const std::string& name) override {
    note("pre " + name);
    if (setup_.runScript) return RoadWalkEngine::preAction(name);
    if (name == "e_quick") centreOnEvent(name);
  }
  void roadPointAction(const std::string& name) override {
    note("reached " + name);
    if (setup_.runScript) RoadWalkEngine::roadPointAction(name);
  }
  void onRabbitIn() override { note("rabbit in"); }
  void reaction(const std::string& name, game::EventClip& clip) override {
    note("reaction " + name);
    if (setup_.runScript) return RoadWalkEngine::reaction(name, clip);
    if (react) return react(name);
    if (name == "e_quick") {
      addScene(3);
      resetS();
    } else if (name == "e_cam") {
      timeout(1000, [this] { resetS(); });
    }
  }

 private:
  void begin() {
    initWorld();
    layers().rabbit->gotoAndStop(1);
    for (int n : setup_.startPieces) addScene(n);
    putRabbitOnFirstPot();
    listenScene();
    showBackButton();
    if (setup_.walkAfterMs) timeout(*setup_.walkAfterMs, [this] { startWalk(); });
  }

  // The clip's own centre onto the stage's middle, in whole units.
  void centreOnEvent(const std::string& name) {
    for (const auto& e : lists().events) {
      if (e->name() != name) continue;
      const rt::Point c = e->getBounds(nullptr).center();
      layers().scene->setPosition(state().stageWidth / 2 - (e->x() + c.x), state().stageHeight / 2 - (e->y() + c.y));
      return;
    }
  }

  void note(const std::string& line) {
    hooks.push_back(line);
    runtime()->log(line);
  }

  TestWorldSetup setup_;
};

}  // namespace enginetest
