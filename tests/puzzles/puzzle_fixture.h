// A run with the real asset library (pieces, outlines, sounds) and the
// fixture library: a small world whose back layer holds three puzzles,
// "e_paired" (two paired boards), "e_kind" (two by-kind boards) and
// "e_overlap" (one by-kind board whose outlines overlap). Boards, layer,
// scene and world sit at the origin with scale 1, so board units are stage
// pixels shifted by the board's position.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/puzzles/kind_match_shape_puzzle.h"
#include "game/clips/puzzles/paired_shape_puzzle.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/clips/worlds/road_world.h"
#include "game/game_classes.h"
#include "game/log_app.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/modules.h"
#include "runtime/time/tweens.h"
#include "support/game_fixture.h"
#include "support/hand.h"
#include "support/trace_lines.h"

namespace puzzle_test {

using testsupport::centreOf;
using testsupport::originOf;

namespace fs = std::filesystem;

inline const fs::path kFixtures = SHAPEWALK_SOURCE_DIR "/tests/fixtures/puzzles";

class TestWorld : public game::RoadWorld {
 public:
  void stopWork() override {}
  void pauseGame() override {}
  void continueGame() override {}
};

// A member puzzle as small as can be: its options open to the test, and a
// closing in the common form (boards hidden, a happy label, "done" 1000 ms on).
template <class Variant>
class FixturePuzzle : public Variant {
 public:
  explicit FixturePuzzle(std::string analyticsName) { this->options().analyticsName = std::move(analyticsName); }
  using game::ShapeAssemblyPuzzle::options;

  int closings = 0;
  int filled = 0;                    // boardFilled() calls
  std::vector<std::int64_t> checks;  // when check() ran
  std::vector<std::string> snapped;  // "piece>outline", in snap order

 protected:
  void check() override {
    checks.push_back(this->runtime()->now());
    Variant::check();
  }
  void boardFilled() override { ++filled; }
  void closing() override {
    ++closings;
    this->hideBoards();
    this->pose({this->happyLabel()});
    this->after(1000, [this] { this->sende(); });
  }
  void afterSnap(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr& outline) override {
    snapped.push_back(piece->name() + ">" + outline->name());
  }
};

using PairedPuzzle = FixturePuzzle<game::PairedShapePuzzle>;
using KindPuzzle = FixturePuzzle<game::KindMatchShapePuzzle>;

inline void bindFixtureClasses(rt::Library& library) {
  library.bind<TestWorld>("PuzzleTestWorld");
  library.bindClass("FixturePairedPuzzle", [] { return std::make_shared<PairedPuzzle>("fixture paired"); });
  library.bindClass("FixtureKindPuzzle", [] { return std::make_shared<KindPuzzle>("fixture kind"); });
  library.bindClass("FixtureOverlapPuzzle", [] { return std::make_shared<KindPuzzle>("fixture overlap"); });
}

inline std::vector<rt::LibrarySource> fixtureSources() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kFixtures))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<rt::LibrarySource> out;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::stringstream text;
    text << in.rdbuf();
    out.push_back({text.str(), f.string()});
  }
  return out;
}

// Trace lines of a kind, "TEXT @TIME", in order; "note" lines come from the test.
class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest() {
    testsupport::loadGame(rt, lines, bindFixtureClasses, fixtureSources());
    makeWorld();
  }

  // A new world in place of the one shown.
  void makeWorld() {
    if (world) rt.call([this] { rt.stage().removeChild(world.get()); });
    world = testsupport::showWorld<TestWorld>(rt, "PuzzleTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    layer = scene->child<rt::MovieClip>("backLayer");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->stop();
  }

  template <class P>
  std::shared_ptr<P> start(const std::string& name) {
    return hand.start(layer->child<P>(name), rabbit);
  }

  void note(const std::string& what) { rt.trace("note", what); }

  // "KIND TEXT @TIME" of the kinds asked for, from line `from` on.
  std::vector<std::string> traced(std::initializer_list<std::string> kinds, std::size_t from = 0) const {
    return testsupport::traced(lines, kinds, from);
  }
  // "sound play GROUP ID ..." cut after the id, for the lines that name a group.
  std::vector<std::string> sounds(const std::string& group, std::size_t from = 0) const {
    std::vector<std::string> out;
    for (const std::string& l : traced({"sound"}, from)) {
      std::istringstream words(l);
      std::string kind, verb, tag, id, rest;
      words >> kind >> verb >> tag >> id;
      const std::string at = l.substr(l.rfind('@'));
      if (tag == group) out.push_back(verb + " " + id + " " + at);
    }
    return out;
  }

  // Pop-ins, flights and turns take 0.5 s.
  void settle() { rt.advanceBy(600); }

  rt::Tweens& tweens() { return rt.get<rt::Tweens>(); }

  std::shared_ptr<rt::DisplayObjectContainer> boxChild(const game::ShapeAssemblyPuzzle& p, int box,
                                                       const std::string& name) const {
    return p.board(box)->child<rt::DisplayObjectContainer>(name);
  }
  static rt::DisplayObjectPtr at(const rt::DisplayObjectContainer& c, int index) { return c.getChildAt(index); }
  static rt::MovieClip& clip(const rt::DisplayObjectPtr& o) { return dynamic_cast<rt::MovieClip&>(*o); }
  static bool done(const rt::DisplayObjectPtr& outline) { return game::ShapeOutline::isDone(*outline); }

  // Declared before the runtime, which still traces while it shuts down.
  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt};
  std::shared_ptr<TestWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  std::shared_ptr<rt::MovieClip> layer;
  std::shared_ptr<rt::MovieClip> rabbit;
};

}  // namespace puzzle_test
