// The real asset library and a small world: the park's puzzles by kind stand
// in one layer (placed at the view's middle) beside three swaying clips
// `m1`..`m3` that the balloon ride sets playing. The world notes every
// camera call it gets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/puzzles/park_kind_puzzles.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/clips/worlds/event_clip.h"
#include "runtime/core/runtime.h"
#include "support/camera_world.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/hand.h"

namespace park_kind_test {

using testsupport::centreOf;
using testsupport::originOf;

inline const char* const kWorld = R"({"symbols": {
  "ParkKindTestWorld": {"children": [{"name": "scene", "symbol": "ParkKindTestScene"}]},
  "ParkKindTestScene": {"children": [
    {"name": "backLayer", "symbol": "ParkKindTestLayer", "x": 960, "y": 540},
    {"name": "rabbit", "symbol": "ParkKindTestRabbit", "x": 120, "y": 960}
  ]},
  "ParkKindTestLayer": {"children": [
    {"name": "e_picture", "symbol": "IceCreamPuzzleB"},
    {"name": "e_qiqiu", "symbol": "ParkBalloonPuzzle"},
    {"name": "e_che", "symbol": "CottonCandyCartPuzzle"},
    {"name": "m1", "symbol": "ParkKindTestSway", "x": -700},
    {"name": "m2", "symbol": "ParkKindTestSway", "x": 700},
    {"name": "m3", "symbol": "ParkKindTestSway", "y": -450}
  ]},
  "ParkKindTestSway": {"frames": 20, "children": [
    {"draw": [{"ellipse": [-40, -40, 80, 80], "fill": "#ffffff"}]}
  ]},
  "ParkKindTestRabbit": {
    "frames": 4,
    "labels": {"hold": 1, "happy1": 2, "happy2": 3, "happy3": 4},
    "children": [{"name": "body", "draw": [{"ellipse": [-50, -160, 100, 160], "fill": "#ffffff"}]}]
  }
}})";

class ParkKindTest : public ::testing::Test {
 protected:
  ParkKindTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<testsupport::CameraWorld>("ParkKindTestWorld"); },
                          {{kWorld, "park kind test world"}});
    world = testsupport::showWorld<testsupport::CameraWorld>(rt, "ParkKindTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    layer = scene->child<rt::MovieClip>("backLayer");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->stop();
    for (const char* m : {"m1", "m2", "m3"}) layer->child<rt::MovieClip>(m)->stop();
  }

  // A clip that misses a child its code uses, or an error in a callback,
  // shows in the development log.
  void TearDown() override { testsupport::expectCleanLog(lines); }

  // Shows only the puzzle started; notes each "done" with the clock and
  // whether the rabbit was visible then.
  template <class P>
  std::shared_ptr<P> start(const std::string& name) {
    for (const auto& c : layer->children())
      if (c->name().starts_with("e_")) c->setVisible(c->name() == name);
    return hand.start(layer->child<P>(name), rabbit, [this] {
      doneAt.push_back(rt.now());
      rabbitShownAtDone = rabbit->visible();
    });
  }

  int logged(const std::string& analyticsName) const {
    int n = 0;
    for (const std::string& l : lines)
      if (l.find("dropped " + analyticsName) != std::string::npos) ++n;
    return n;
  }

  // `at` becomes the time of the first `type` on `on`.
  void firstReport(rt::EventDispatcher& on, const std::string& type, std::int64_t& at) {
    at = -1;
    on.addEventListener(type, rt::ListenerKey::of(&at, 0), [&at, this](rt::Event&) {
      if (at < 0) at = rt.now();
    });
  }

  void settle() { rt.advanceBy(600); }

  // Plays boards 1..n; returns when the last board's reaction has run.
  template <class P>
  void playBoards(P& puzzle, int n) {
    for (int b = 1; b <= n; ++b) {
      SCOPED_TRACE("board " + std::to_string(b));
      settle();
      hand.playKinds(*puzzle.board(b));
      ASSERT_EQ(puzzle.count(), puzzle.total());
      rt.advanceBy(1000);
    }
  }

  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt};
  std::shared_ptr<testsupport::CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene, layer, rabbit;
  std::vector<std::int64_t> doneAt;
  bool rabbitShownAtDone = false;
};

}  // namespace park_kind_test
