// The real asset library and a small world: each ocean puzzle stands in a
// layer of its own (placed at the view's middle), the tail puzzle beside its
// tail animation "mv" and a second, later "mv". The world notes every camera
// call it gets; only the layer of the puzzle started is shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/puzzles/ocean_kind_puzzles.h"
#include "game/clips/puzzles/ocean_paired_puzzles.h"
#include "game/clips/puzzles/ocean_stage_puzzle.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "game/game_classes.h"
#include "game/log_app.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/device.h"
#include "runtime/platform/modules.h"
#include "runtime/time/tweens.h"
#include "support/camera_world.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/hand.h"

namespace ocean_test {

using testsupport::centreOf;
using testsupport::originOf;

using Strings = std::vector<std::string>;

using testsupport::CameraWorld;

// The test symbols are loaded together with the real library and use its pieces, outlines and
// animations. In ZeroTailBoard the piece and its outline share the point (0, -200), so the
// distance between them is zero. TwoPartPiece is drawn as two children, and the small one, 80 x
// 40, lies inside the large one, 120 x 300, so the piece's bounds are those of the large part.
// Each of the rabbit's eight frames has its own label, so the current label tells exactly where a
// puzzle has sent it.
inline const char* const kWorld = R"({"symbols": {
  "OceanTestWorld": {"children": [{"name": "scene", "symbol": "OceanTestScene"}]},
  "OceanTestScene": {"children": [
    {"name": "tailLayer", "symbol": "OceanTestTailLayer", "x": 960, "y": 540},
    {"name": "zeroLayer", "symbol": "OceanTestZeroLayer", "x": 960, "y": 540},
    {"name": "shellLayer", "symbol": "OceanTestShellLayer", "x": 960, "y": 540},
    {"name": "squidLayer", "symbol": "OceanTestSquidLayer", "x": 960, "y": 540},
    {"name": "partsLayer", "symbol": "OceanTestPartsLayer", "x": 960, "y": 540},
    {"name": "kindLayer", "symbol": "OceanTestKindLayer", "x": 960, "y": 540},
    {"name": "stageLayer", "symbol": "OceanTestStageLayer", "x": 960, "y": 540},
    {"name": "rabbit", "symbol": "OceanTestRabbit", "x": 120, "y": 960}
  ]},
  "OceanTestTailLayer": {"children": [
    {"name": "e_weiba", "symbol": "TailPuzzle"},
    {"name": "mv", "symbol": "FishTailAnim", "x": 300},
    {"name": "mv", "symbol": "FishTailAnim", "x": -300}
  ]},
  "OceanTestZeroLayer": {"children": [
    {"name": "e_zero", "symbol": "ZeroTailPuzzle"},
    {"name": "mv", "symbol": "FishTailAnim"}
  ]},
  "ZeroTailPuzzle": {"children": [{"name": "box1", "symbol": "ZeroTailBoard"}]},
  "ZeroTailBoard": {"children": [
    {"name": "h1", "symbol": "OutlineCircle", "x": 0, "y": -200},
    {"name": "t1", "symbol": "PieceRedCircle", "x": 0, "y": -200}
  ]},
  "OceanTestShellLayer": {"children": [{"name": "e_dance", "symbol": "ShellDancePuzzle"}]},
  "OceanTestSquidLayer": {"children": [{"name": "e_wuzei", "symbol": "SquidPuzzle"}]},
  "OceanTestPartsLayer": {"children": [{"name": "e_parts", "symbol": "PartsSquidPuzzle"}]},
  "PartsSquidPuzzle": {"children": [
    {"name": "mv", "symbol": "OctopusAnim", "x": 500},
    {"name": "box1", "symbol": "PartsSquidBoard"}
  ]},
  "PartsSquidBoard": {"children": [
    {"name": "h1", "symbol": "OutlineSquare", "x": 0, "y": -250},
    {"name": "t1", "symbol": "TwoPartPiece", "x": 0, "y": 200}
  ]},
  "TwoPartPiece": {"children": [
    {"draw": [{"rect": [-60, -150, 120, 300], "fill": "#9b5de5"}]},
    {"draw": [{"rect": [-40, -20, 80, 40], "fill": "#5a4a42"}]}
  ]},
  "OceanTestKindLayer": {"children": [
    {"name": "e_qian", "symbol": "SubmarinePuzzle"},
    {"name": "e_haicao", "symbol": "SeaweedPuzzle"},
    {"name": "e_ship", "symbol": "ShipwreckPuzzle"}
  ]},
  "OceanTestStageLayer": {"children": [{"name": "e_tai", "symbol": "OceanStagePuzzle"}]},
  "OceanTestRabbit": {
    "frames": 8,
    "labels": {"hold": 1, "happy1": 2, "happy2": 3, "happy3": 4, "walk2": 5, "dance1": 6, "happy8": 7, "hold3": 8},
    "children": [{"name": "body", "draw": [{"ellipse": [-50, -160, 100, 160], "fill": "#ffffff"}]}]
  }
}})";

// Base of the ocean puzzle tests. The constructor loads the library and shows the world, start()
// picks a puzzle and sets it going, and the test then moves the clock and reads `doneAt`, `lines`
// and the world's calls. Each test gets a fresh runtime, so times and log lines do not carry over.
class OceanTest : public ::testing::Test {
 protected:
  OceanTest() {
    // The two extra puzzle symbols are bound to the real puzzle classes, so the game's own code
    // runs on the small boards drawn above. The log goes into `lines`, which TearDown() and
    // logged() read.
    testsupport::loadGame(rt, lines,
                          [](rt::Library& lib) {
                            lib.bind<CameraWorld>("OceanTestWorld");
                            lib.bind<game::TailPuzzle>("ZeroTailPuzzle");
                            lib.bind<game::SquidPuzzle>("PartsSquidPuzzle");
                          },
                          {{kWorld, "ocean test world"}});
    world = testsupport::showWorld<CameraWorld>(rt, "OceanTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    // Stopped so that its label changes only when something sends it to a frame, which is what the
    // tests read from currentLabel().
    rabbit->stop();
  }

  // A clip that misses a child its code uses, or an error in a callback,
  // shows in the development log.
  void TearDown() override { testsupport::expectCleanLog(lines); }

  // Shows only the puzzle's layer, listens for "done" and starts it.
  template <class P>
  std::shared_ptr<P> start(const std::string& layerName, const std::string& name) {
    // The layer is kept because a puzzle may use clips that stand beside it, such as the tail's
    // "mv". The name must be that of a child of this layer with class P, for instance "e_qian" in
    // "kindLayer" for the submarine.
    layer = testsupport::showOnlyLayer(*scene, layerName);
    // Each "done" adds the time at which it came, so an empty list means the event is still
    // running and a second entry would show a repeated ending.
    return hand.start(layer->child<P>(name), rabbit, [this] { doneAt.push_back(rt.now()); });
  }

  // Log lines from `from` on that say the analytics name was handed on.
  int logged(const std::string& analyticsName, std::size_t from = 0) const {
    int n = 0;
    // Pass an earlier lines.size() as `from` to count only what was logged since. A start at or
    // past the end gives 0.
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].find("dropped " + analyticsName) != std::string::npos) ++n;
    return n;
  }

  // 600 ms is enough for pieces to finish popping in after a board opens, or to come to rest after
  // a release, before the next press.
  void settle() { rt.advanceBy(600); }

  // The order of these members matters. `lines` comes before the runtime that logs into it, and
  // `rt` before `hand`, which is built from it. Members are destroyed in reverse, so the clips
  // held below are let go while the runtime still exists.
  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt};
  std::shared_ptr<CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  // Null until start() has been called.
  std::shared_ptr<rt::MovieClip> layer;
  std::shared_ptr<rt::MovieClip> rabbit;
  // Runtime times in milliseconds, on the same clock as rt.now(), so they compare directly with
  // times a test has noted.
  std::vector<std::int64_t> doneAt;
};

}  // namespace ocean_test
