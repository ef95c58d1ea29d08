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
#include "support/game_fixture.h"

namespace park_kind_test {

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
  void TearDown() override {
    for (const std::string& l : lines)
      if (l.find(" log ") != std::string::npos &&
          (l.find(" has no ") != std::string::npos || l.find("rror") != std::string::npos))
        ADD_FAILURE() << l;
  }

  // Shows only the puzzle started; notes each "done" with the clock and
  // whether the rabbit was visible then.
  template <class P>
  std::shared_ptr<P> start(const std::string& name) {
    for (const auto& c : layer->children())
      if (c->name().starts_with("e_")) c->setVisible(c->name() == name);
    auto p = layer->child<P>(name);
    p->rabbit = rabbit;
    p->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 0), [this](rt::Event&) {
      doneAt.push_back(rt.now());
      rabbitShownAtDone = rabbit->visible();
    });
    rt.call([&] { p->work(); });
    return p;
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

  static rt::Point centreOf(const rt::DisplayObject& o) { return o.stageBounds().center(); }
  static rt::Point originOf(const rt::DisplayObject& o) { return o.localToGlobal({0, 0}); }
  double currentLift(const rt::DisplayObject& piece) { return rt.stage().pointer().y - originOf(piece).y; }
  void dropOn(const rt::DisplayObject& piece, const rt::DisplayObject& target) {
    rt.press(centreOf(piece));
    const rt::Point p = centreOf(target);
    rt.move({p.x, p.y + currentLift(piece)});
    rt.release(rt.stage().pointer());
  }
  void settle() { rt.advanceBy(600); }

  // Every piece of a by-kind board onto the first free outline of its kind.
  void playKinds(const rt::DisplayObjectContainer& board) {
    auto pieces = board.child<rt::DisplayObjectContainer>("boxa");
    auto outlines = board.child<rt::DisplayObjectContainer>("boxb");
    const auto snapshot = pieces->children();
    for (const auto& piece : snapshot)
      for (const auto& o : outlines->children())
        if (o->name()[1] == piece->name()[1] && !game::ShapeOutline::isDone(*o)) {
          dropOn(*piece, *o);
          break;
        }
  }

  // Plays boards 1..n; returns when the last board's reaction has run.
  template <class P>
  void playBoards(P& puzzle, int n) {
    for (int b = 1; b <= n; ++b) {
      SCOPED_TRACE("board " + std::to_string(b));
      settle();
      playKinds(*puzzle.board(b));
      ASSERT_EQ(puzzle.count(), puzzle.total());
      rt.advanceBy(1000);
    }
  }

  std::vector<std::string> lines;
  rt::Runtime rt;
  std::shared_ptr<testsupport::CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene, layer, rabbit;
  std::vector<std::int64_t> doneAt;
  bool rabbitShownAtDone = false;
};

}  // namespace park_kind_test
