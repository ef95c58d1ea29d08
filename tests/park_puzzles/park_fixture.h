// The real asset library and a small world: each park puzzle stands in a
// layer of its own, placed at the view's middle, and the scene holds the
// park rabbit. The world notes every camera call; only the layer of the
// puzzle started is shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/puzzles/park_paired_puzzles.h"
#include "game/clips/puzzles/shape_outline.h"
#include "runtime/core/runtime.h"
#include "support/camera_world.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/hand.h"
#include "support/trace_lines.h"

namespace park_test {

using testsupport::centreOf;
using testsupport::originOf;

using Strings = std::vector<std::string>;

using testsupport::CameraWorld;

inline const char* const kWorld = R"({"symbols": {
  "ParkTestWorld": {"children": [{"name": "scene", "symbol": "ParkTestScene"}]},
  "ParkTestScene": {"children": [
    {"name": "trainLayer", "symbol": "ParkTestTrainLayer", "x": 960, "y": 540},
    {"name": "iceLayer", "symbol": "ParkTestIceLayer", "x": 960, "y": 540},
    {"name": "signLayer", "symbol": "ParkTestSignLayer", "x": 960, "y": 540},
    {"name": "windLayer", "symbol": "ParkTestWindLayer", "x": 960, "y": 540},
    {"name": "tentLayer", "symbol": "ParkTestTentLayer", "x": 960, "y": 540},
    {"name": "rabbit", "symbol": "ParkRabbit", "x": 110, "y": 330}
  ]},
  "ParkTestTrainLayer": {"children": [{"name": "e_train", "symbol": "TrainPuzzle"}]},
  "ParkTestIceLayer": {"children": [{"name": "e_icecream", "symbol": "IceCreamPuzzleA"}]},
  "ParkTestSignLayer": {"children": [{"name": "e_paizi", "symbol": "ParkSignpostPuzzle"}]},
  "ParkTestWindLayer": {"children": [{"name": "e_fengche", "symbol": "WindmillPuzzle"}]},
  "ParkTestTentLayer": {"children": [{"name": "e_tuan", "symbol": "CircusTentPuzzle"}]}
}})";

class ParkTest : public ::testing::Test {
 protected:
  ParkTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<CameraWorld>("ParkTestWorld"); },
                          {{kWorld, "park test world"}});
    world = testsupport::showWorld<CameraWorld>(rt, "ParkTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("hold");
  }

  // A clip that misses a child its code uses, or an error in a callback,
  // shows in the development log.
  void TearDown() override { testsupport::expectCleanLog(lines); }

  ParkTest(const ParkTest&) = delete;
  ParkTest& operator=(const ParkTest&) = delete;

 public:
  // Shows only the puzzle's layer, notes its "done" (with the rabbit's
  // visibility then) and starts it.
  template <class P>
  std::shared_ptr<P> start(const std::string& layerName, const std::string& name) {
    return hand.start(testsupport::showOnlyLayer(*scene, layerName)->child<P>(name), rabbit, [this] {
      doneAt.push_back(rt.now());
      rabbitShownAtDone = rabbit->visible();
      rt.trace("note", "done");
    });
  }

 protected:
  // "done" and the analytics names, in order.
  Strings ending() const {
    static const std::string dropped = "[LogApp] no analytics module, dropped ";
    Strings out;
    for (const std::string& l : testsupport::traced(lines, {"note", "log"})) {
      const std::string text = l.substr(0, l.rfind(" @"));
      if (text == "note done") out.push_back("done");
      if (const auto at = text.find(dropped); at != std::string::npos)
        out.push_back("analytics " + text.substr(at + dropped.size()));
    }
    return out;
  }

  void settle() { rt.advanceBy(600); }

  // Plays every board but the last, each followed by its wait and pop-in.
  template <class P>
  void playAllButLast(const P& puzzle) {
    for (int n = 1; n < puzzle.boxCount(); ++n) {
      hand.playPairs(*puzzle.board(n));
      rt.advanceBy(1000);
      settle();
    }
  }

  static bool filled(const rt::DisplayObject& outline) {
    const auto* mc = dynamic_cast<const rt::MovieClip*>(&outline);
    return mc && mc->currentFrame() == game::ShapeOutline::kFilledFrame;
  }

  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt, {.moves = 4}};
  std::shared_ptr<CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  std::shared_ptr<rt::MovieClip> rabbit;
  std::vector<std::int64_t> doneAt;
  bool rabbitShownAtDone = false;
};

}  // namespace park_test
