// The real asset library and a small world: each island puzzle stands in a
// layer of its own at the view's middle, behind it the island rabbit. The
// layers are emptied as the island empties a scene piece: every clip
// stopped, then init() where a clip has one. The world notes every camera
// call; only the layer of the puzzle started is shown. A child at the
// screen plays the boards; the test's hand makes the drops a test names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/puzzles/island_fountain_egg_puzzles.h"
#include "game/clips/puzzles/island_kind_puzzles.h"
#include "game/clips/puzzles/island_paired_puzzles.h"
#include "game/clips/puzzles/shape_outline.h"
#include "runtime/core/runtime.h"
#include "support/camera_world.h"
#include "support/child_player.h"
#include "support/dev_log.h"
#include "support/done_lines.h"
#include "support/game_fixture.h"
#include "support/hand.h"
#include "support/trace_lines.h"

namespace island_test {

using Strings = std::vector<std::string>;
using testsupport::CameraWorld;

inline const char* const kWorld = R"({"symbols": {
  "IslandTestWorld": {"children": [{"name": "scene", "symbol": "IslandTestScene"}]},
  "IslandTestScene": {"children": [
    {"name": "rabbit", "symbol": "IslandRabbit", "x": 110, "y": 1000},
    {"name": "shipLayer", "symbol": "IslandTestShipLayer", "x": 960, "y": 540},
    {"name": "volcanoLayer", "symbol": "IslandTestVolcanoLayer", "x": 960, "y": 540},
    {"name": "throwLayer", "symbol": "IslandTestThrowLayer", "x": 960, "y": 540},
    {"name": "flyLayer", "symbol": "IslandTestFlyLayer", "x": 960, "y": 540},
    {"name": "statueLayer", "symbol": "IslandTestStatueLayer", "x": 960, "y": 540},
    {"name": "eggLayer", "symbol": "IslandTestEggLayer", "x": 960, "y": 540},
    {"name": "fountainLayer", "symbol": "IslandTestFountainLayer", "x": 960, "y": 540},
    {"name": "cakeLayer", "symbol": "IslandTestCakeLayer", "x": 960, "y": 540},
    {"name": "stepsLayer", "symbol": "IslandTestStepsLayer", "x": 960, "y": 540},
    {"name": "muralLayer", "symbol": "IslandTestMuralLayer", "x": 960, "y": 540}
  ]},
  "IslandTestShipLayer": {"children": [{"name": "e_papa", "symbol": "TimeShipPuzzle"}]},
  "IslandTestVolcanoLayer": {"children": [{"name": "e_huoshan", "symbol": "IslandPuzzleA"}]},
  "IslandTestThrowLayer": {"children": [
    {"name": "e_cao", "symbol": "DinoThrowPuzzle"},
    {"name": "qq", "symbol": "DinoThrowFlyers", "x": -300, "y": -420}
  ]},
  "IslandTestFlyLayer": {"children": [{"name": "e_flyship", "symbol": "IslandPuzzleB"}]},
  "IslandTestStatueLayer": {"children": [{"name": "e_rock", "symbol": "StatuePuzzle"}]},
  "IslandTestEggLayer": {"children": [{"name": "e_egg", "symbol": "EggPuzzleA"}]},
  "IslandTestFountainLayer": {"children": [{"name": "e_penquan", "symbol": "FountainPuzzle"}]},
  "IslandTestCakeLayer": {"children": [{"name": "e_cake", "symbol": "EggPuzzleB"}]},
  "IslandTestStepsLayer": {"children": [{"name": "e_jump", "symbol": "StepsPuzzle"}]},
  "IslandTestMuralLayer": {"children": [{"name": "e_bihua", "symbol": "MuralPuzzle"}]}
}})";

class IslandTest : public ::testing::Test {
 protected:
  IslandTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<CameraWorld>("IslandTestWorld"); },
                          {{kWorld, "island test world"}});
    world = testsupport::showWorld<CameraWorld>(rt, "IslandTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("hold1");
    rt.call([&] {
      for (const auto& c : scene->children()) {
        auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c);
        if (!layer || !c->name().ends_with("Layer")) continue;
        layer->stopAll();
        for (const auto& clip : layer->children())
          if (auto* initable = dynamic_cast<game::Initable*>(clip.get())) initable->init();
      }
    });
  }

  // A clip that misses a child its code uses, or an error in a callback,
  // shows in the development log.
  void TearDown() override { testsupport::expectCleanLog(lines); }

  IslandTest(const IslandTest&) = delete;
  IslandTest& operator=(const IslandTest&) = delete;

 public:
  template <class P>
  std::shared_ptr<P> clip(const std::string& layerName, const std::string& name) {
    return scene->child<rt::MovieClip>(layerName)->child<P>(name);
  }

  // Shows only the puzzle's layer, notes its "done" (with the rabbit's
  // visibility and label then) and starts it.
  template <class P>
  std::shared_ptr<P> start(const std::string& layerName, const std::string& name) {
    return hand.start(testsupport::showOnlyLayer(*scene, layerName)->child<P>(name), rabbit, [this] {
      doneAt.push_back(rt.now());
      rabbitShownAtDone = rabbit->visible();
      labelAtDone = rabbit->currentLabel();
      rt.trace("note", "done");
    });
  }

 protected:
  // "done" and the analytics names, in order.
  Strings ending() const { return testsupport::doneAndAnalytics(lines); }

  // The child fills the board shown; returns when its last right drop is
  // made (the clock then is that drop's time).
  void playBoard(const std::shared_ptr<game::ShapeAssemblyPuzzle>& puzzle, int maxMs = 60000) {
    const int board = puzzle->bid();
    const std::int64_t until = rt.now() + maxMs;
    while (rt.now() < until) {
      if (puzzle->bid() == board && puzzle->total() > 0 && puzzle->count() >= puzzle->total()) return;
      if (!child.look(puzzle)) rt.advanceBy(testsupport::ChildPlayer::kLookMs);
    }
    ADD_FAILURE() << puzzle->name() << ": board " << board << " was not filled";
  }

  // The child plays on until the clip's "done", at most maxMs.
  void playToDone(const std::shared_ptr<game::ShapeAssemblyPuzzle>& puzzle, int maxMs = 120000) {
    const std::int64_t until = rt.now() + maxMs;
    while (doneAt.empty() && rt.now() < until) {
      if (puzzle->nowbox() && puzzle->nowbox()->visible() && puzzle->count() < puzzle->total()) {
        playBoard(puzzle);
      } else {
        rt.advanceBy(testsupport::ChildPlayer::kLookMs);
      }
    }
  }

  static bool filled(const rt::DisplayObject& outline) {
    const auto* mc = dynamic_cast<const rt::MovieClip*>(&outline);
    return mc && mc->currentFrame() == game::ShapeOutline::kFilledFrame;
  }
  static bool happy23(const std::string& label) { return label == "happy2" || label == "happy3"; }

  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::ChildPlayer child{rt};
  testsupport::Hand hand{rt, {.moves = 4}};
  std::shared_ptr<CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  std::shared_ptr<rt::MovieClip> rabbit;
  std::vector<std::int64_t> doneAt;
  bool rabbitShownAtDone = false;
  std::string labelAtDone;
};

}  // namespace island_test
