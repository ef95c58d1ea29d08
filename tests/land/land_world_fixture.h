// A small land world on the real library (its rabbit, cue animations and
// sounds): a first stretch of flat road, and seven short pieces "LT2".."LT8",
// each with a background 2000 wide and a road point. The first piece's front
// layer holds "treeMc" and a few stand-in event clips; a test names a clip as
// the event it needs and starts it with findEvent, then finishes it itself.
// The world stands unscaled at the stage's origin, so scene units are stage
// pixels until the scene zooms or moves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/worlds/event_clip.h"
#include "game/clips/worlds/land_world.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"
#include "support/game_fixture.h"
#include "support/trace_lines.h"

namespace landtest {

// Notes work() in the log; the test reports its "done".
class FixtureEvent : public game::EventClip {
 public:
  void work() override {
    ++works;
    workedAt = runtime()->now();
    runtime()->log("work " + name());
  }
  void finish() { done(); }
  int works = 0;
  std::int64_t workedAt = -1;
};

inline const char* const kLandFixture = R"({"symbols": {
  "LTWorld": {"tables": {"sceneYs": [[195], [43], [924.4], [993], [997], [80], [80]]},
              "children": [{"name": "scene", "symbol": "LTScene"}]},
  "LTScene": {"children": [
    {"name": "bgLayer", "symbol": "LTBgLayer"},
    {"name": "roadLayer", "symbol": "LTRoad"},
    {"name": "backLayer", "symbol": "LTLayer"},
    {"name": "rabbit", "symbol": "LandRabbit", "x": 400, "y": 600},
    {"name": "frontLayer", "symbol": "LTLayer"}
  ]},
  "LTLayer": {"children": []},
  "LTBgLayer": {"children": [{"name": "bg", "symbol": "LTFirstBg"}]},
  "LTFirstBg": {"children": [{"draw": [{"rect": [-200, -1000, 3200, 2160], "fill": "#88cc66"}]}]},
  "LTPieceBg": {"children": [{"draw": [{"rect": [0, -1000, 2000, 3000], "fill": "#66aa44"}]}]},
  "LTRoad": {"children": [
    {"name": "r_0", "symbol": "LTPoint", "x": 300, "y": 600},
    {"name": "r_1", "symbol": "LTPoint", "x": 2900, "y": 600}
  ]},
  "LTPoint": {"children": []},
  "LTTree": {"children": [{"name": "mov", "symbol": "LTTreeMov"}]},
  "LTTreeMov": {"frames": 10, "children": [{"draw": [{"circle": [0, -100, 80], "fill": "#2e7d32"}]}]},
  "LTEvent": {"children": [{"draw": [{"rect": [-100, -200, 200, 200], "fill": "#ffcc00"}]}]},
  "LTCarEvent": {"children": [
    {"draw": [{"rect": [-100, -200, 200, 200], "fill": "#ffcc00"}]},
    {"name": "car", "symbol": "LTPoint", "visible": false}
  ]},
  "LT2_road": {"children": [{"name": "r_2", "symbol": "LTPoint", "x": 1000, "y": 405}]},
  "LT2_front": {"children": [
    {"name": "treeMc", "symbol": "LTTree", "x": 600, "y": 405},
    {"name": "e_a", "symbol": "LTEvent", "x": 1200, "y": 405},
    {"name": "e_b", "symbol": "LTEvent", "x": 1400, "y": 405},
    {"name": "e_c", "symbol": "LTEvent", "x": 1600, "y": 405},
    {"name": "e_d", "symbol": "LTCarEvent", "x": 1800, "y": 405}
  ]},
  "LT2": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LT2_road"},
    {"name": "frontLayer", "symbol": "LT2_front"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]},
  "LTn_road": {"children": [{"name": "r_n", "symbol": "LTPoint", "x": 1000, "y": 0}]},
  "LT3": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LTn_road"},
    {"name": "frontLayer", "symbol": "LTLayer"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]},
  "LT4": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LTn_road"},
    {"name": "frontLayer", "symbol": "LTLayer"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]},
  "LT5": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LTn_road"},
    {"name": "frontLayer", "symbol": "LTLayer"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]},
  "LT6": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LTn_road"},
    {"name": "frontLayer", "symbol": "LTLayer"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]},
  "LT7": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LTn_road"},
    {"name": "frontLayer", "symbol": "LTLayer"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]},
  "LT8": {"children": [
    {"name": "bg", "symbol": "LTPieceBg"}, {"name": "roadLayer", "symbol": "LTn_road"},
    {"name": "frontLayer", "symbol": "LTLayer"}, {"name": "backLayer", "symbol": "LTLayer"}
  ]}
}})";

class LandWorldTest : public ::testing::Test {
 protected:
  static constexpr double kTick = 20;
  static constexpr double kDt = 20 / 41.7;

  LandWorldTest() {
    testsupport::loadGame(rt, lines,
                          [](rt::Library& lib) {
                            lib.bindClass("LTWorld", [] { return std::make_shared<game::LandWorld>("LT"); });
                            lib.bind<FixtureEvent>("LTEvent");
                            lib.bind<FixtureEvent>("LTCarEvent");
                          },
                          {{kLandFixture, "land world fixture"}});
    world = testsupport::showWorld<game::LandWorld>(rt, "LTWorld");
  }

  // The walk has started (1 s after the world's first frame) and the
  // opening pan is over; the next tick comes kTick from now.
  void walking() {
    rt.advanceBy(3100);
    ASSERT_TRUE(world->walking());
    // Onto the tick's beat: the tick ran at the whole 20 ms after the start.
    while ((rt.now() - 1001) % 20 != 0) rt.advanceBy(1);
  }
  bool runUntil(const std::function<bool()>& done, int limitMs) {
    for (int t = 0; t < limitMs && !done(); ++t) rt.advanceBy(1);
    return done();
  }
  void tick() { rt.advanceBy(static_cast<std::int64_t>(kTick)); }

  const game::LandWalkState& s() const { return world->state(); }
  rt::MovieClip& rabbit() const { return *world->layers().rabbit; }
  rt::DisplayObjectContainer& scene() const { return *world->layers().scene; }
  std::shared_ptr<FixtureEvent> event(const std::string& name) const {
    return world->layers().frontLayer->child<FixtureEvent>(name);
  }
  // The clip named e_X starts as the event of the road point r_X.
  std::shared_ptr<FixtureEvent> start(const std::string& clipName, const std::string& as) {
    auto clip = event(clipName);
    clip->setName(as);
    rt.call([&] { world->findEvent("r_" + as.substr(2)); });
    return clip;
  }
  void finish(const std::shared_ptr<FixtureEvent>& clip) {
    rt.call([&] { clip->finish(); });
  }
  int pieces() const {
    int n = 0;
    for (const auto& c : scene().children()) n += c->className().starts_with("LT") && c->className().size() == 3;
    return n;
  }
  bool treePlaying() const {
    return world->layers().frontLayer->child<rt::MovieClip>("treeMc")->child<rt::MovieClip>("mov")->isPlaying();
  }
  rt::Tweens& tweens() { return rt.get<rt::Tweens>(); }

  std::vector<std::string> lines;
  rt::Runtime rt;
  std::shared_ptr<game::LandWorld> world;
};

}  // namespace landtest
