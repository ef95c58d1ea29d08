// The real asset library and a small world: each land puzzle stands in a
// layer of its own, placed at the view's middle, and the scene holds the
// land rabbit. Two fixture clips show rules the real boards do not: a stage
// board whose outlines share a piece's kind but not its key or prefix, and
// a magic hat whose second board starts with an outline marked done. The
// world notes every camera call; only the layer of the puzzle started is
// shown.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/clips/puzzles/land_paired_puzzles.h"
#include "game/clips/puzzles/land_stage_puzzle.h"
#include "game/clips/puzzles/magic_hat_puzzle.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/game_classes.h"
#include "game/log_app.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/modules.h"
#include "runtime/time/tweens.h"
#include "support/camera_world.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/hand.h"
#include "support/trace_lines.h"

namespace land_test {

using testsupport::centreOf;
using testsupport::originOf;

using Strings = std::vector<std::string>;

using testsupport::CameraWorld;

inline const char* const kWorld = R"({"symbols": {
  "LandTestWorld": {"children": [{"name": "scene", "symbol": "LandTestScene"}]},
  "LandTestScene": {"children": [
    {"name": "backLayer", "symbol": "LandTestBack"},
    {"name": "balloonLayer", "symbol": "LandTestBalloonLayer", "x": 960, "y": 540},
    {"name": "carLayer", "symbol": "LandTestCarLayer", "x": 960, "y": 540},
    {"name": "signLayer", "symbol": "LandTestSignLayer", "x": 960, "y": 540},
    {"name": "stageLayer", "symbol": "LandTestStageLayer", "x": 960, "y": 540},
    {"name": "keyLayer", "symbol": "LandTestKeyLayer", "x": 960, "y": 540},
    {"name": "hatLayer", "symbol": "LandTestHatLayer", "x": 960, "y": 540},
    {"name": "doneHatLayer", "symbol": "LandTestDoneHatLayer", "x": 960, "y": 540},
    {"name": "rabbit", "symbol": "LandRabbit", "x": 110, "y": 330},
    {"name": "frontLayer", "symbol": "LandTestBack"}
  ]},
  "LandTestBack": {"children": []},
  "LandTestBalloonLayer": {"children": [{"name": "e_qiqiu", "symbol": "LandBalloonPuzzle"}]},
  "LandTestCarLayer": {"children": [{"name": "e_car", "symbol": "CarPuzzle"}]},
  "LandTestSignLayer": {"children": [{"name": "e_keng3", "symbol": "LandSignpostPuzzle"}]},
  "LandTestStageLayer": {"children": [{"name": "e_wu", "symbol": "LandStagePuzzle"}]},
  "LandTestKeyLayer": {"children": [{"name": "e_key", "symbol": "KeyStagePuzzle"}]},
  "KeyStagePuzzle": {"children": [
    {"name": "box1", "symbol": "KeyStageBoard"}, {"name": "box2", "symbol": "KeyStageBoard"}
  ]},
  "KeyStageBoard": {"children": [{"name": "boxb", "symbol": "KeyStageOutlines"}, {"name": "boxa", "symbol": "KeyStagePieces"}]},
  "KeyStageOutlines": {"children": [
    {"name": "x1a", "symbol": "OutlineCircle", "x": -400, "y": -250, "rotation": 40},
    {"name": "h1b", "symbol": "OutlineCircle", "x": 0, "y": -250, "rotation": 60},
    {"name": "h1a", "symbol": "OutlineCircle", "x": 400, "y": -250, "rotation": 20}
  ]},
  "KeyStagePieces": {"children": [
    {"name": "p1a", "symbol": "PieceRedCircle", "x": -400, "y": 300, "scaleX": 0.8, "scaleY": 0.5},
    {"name": "p1a", "symbol": "PieceBlueCircle", "x": 0, "y": 300},
    {"name": "p1a", "symbol": "PieceWhiteCircle", "x": 400, "y": 300}
  ]},
  "LandTestHatLayer": {"children": [{"name": "e_mofa", "symbol": "MagicHatPuzzle"}]},
  "LandTestDoneHatLayer": {"children": [{"name": "e_mofa2", "symbol": "DoneHatPuzzle"}]},
  "DoneHatPuzzle": {"children": [
    {"name": "xiang", "symbol": "MagicHatTrunk"},
    {"name": "box1", "symbol": "MagicHatBoard1"},
    {"name": "box2", "symbol": "DoneHatBoard"},
    {"name": "box3", "symbol": "MagicHatBoard1"}
  ]},
  "DoneHatBoard": {"children": [
    {"name": "hq1", "symbol": "OutlineSquare", "x": 0, "y": -250},
    {"name": "pq1", "symbol": "PieceRedSquare", "x": 0, "y": 300, "scale": 0.6}
  ]}
}})";

class LandTest : public ::testing::Test {
 protected:
  LandTest() {
    testsupport::loadGame(rt, lines,
                          [](rt::Library& lib) {
                            lib.bind<CameraWorld>("LandTestWorld");
                            lib.bind<game::LandStagePuzzle>("KeyStagePuzzle");
                            lib.bind<game::MagicHatPuzzle>("DoneHatPuzzle");
                          },
                          {{kWorld, "land test world"}});
    world = testsupport::showWorld<CameraWorld>(rt, "LandTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("hold");
  }

  // A clip that misses a child its code uses, or an error in a callback,
  // shows in the development log.
  void TearDown() override { testsupport::expectCleanLog(lines); }

  // Shows only the puzzle's layer, notes its "done" and starts it.
  template <class P>
  std::shared_ptr<P> start(const std::string& layerName, const std::string& name) {
    layer = testsupport::showOnlyLayer(*scene, layerName);
    return hand.start(layer->child<P>(name), rabbit, [this] {
      doneAt.push_back(rt.now());
      rt.trace("note", "done");
    });
  }

  // "done", the interstitial request and the analytics names, in order.
  Strings ending() const {
    static const std::string dropped = "[LogApp] no analytics module, dropped ";
    Strings out;
    for (const std::string& l : testsupport::traced(lines, {"note", "log"})) {
      const std::string text = l.substr(0, l.rfind(" @"));
      if (text == "note done") out.push_back("done");
      if (text.find("interstitial requested") != std::string::npos) out.push_back("interstitial");
      if (const auto at = text.find(dropped); at != std::string::npos)
        out.push_back("analytics " + text.substr(at + dropped.size()));
    }
    return out;
  }
  // The ids played in a sound group, in order.
  Strings played(const std::string& group) const {
    Strings out;
    for (const std::string& l : testsupport::traced(lines, {"sound"})) {
      std::istringstream words(l);
      std::string kind, verb, tag, id;
      words >> kind >> verb >> tag >> id;
      if (verb == "play" && tag == group) out.push_back(id);
    }
    return out;
  }

  void settle() { rt.advanceBy(600); }

  // Every piece of a magic-hat board onto the first free outline of its code.
  void playCodes(const rt::DisplayObjectContainer& board) {
    const auto snapshot = board.children();
    for (const auto& piece : snapshot) {
      if (game::MagicHatPuzzle::isOutline(*piece)) continue;
      for (const auto& o : snapshot)
        if (game::MagicHatPuzzle::isOutline(*o) && !game::ShapeOutline::isDone(*o) &&
            game::MagicHatPuzzle::codeOf(o->name()) == game::MagicHatPuzzle::codeOf(piece->name())) {
          hand.dropOn(*piece, *o);
          break;
        }
    }
  }

  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt, {.moves = 4}};
  std::shared_ptr<CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  std::shared_ptr<rt::MovieClip> layer;
  std::shared_ptr<rt::MovieClip> rabbit;
  std::vector<std::int64_t> doneAt;
};

}  // namespace land_test
