// A run with the real asset library and a small test world: scene, one back
// layer and a rabbit with the labels the piece events use. Each test adds the
// event clip it needs to the layer. World, scene and layer sit at the origin
// with scale 1, so an event clip's units are stage pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/worlds/road_world.h"
#include "game/game_classes.h"
#include "game/log_app.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/modules.h"
#include "runtime/time/tweens.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/hand.h"
#include "support/trace_lines.h"

namespace piece_events_test {

using testsupport::centreOf;
using testsupport::originOf;

class TestWorld : public game::RoadWorld {
 public:
  void stopWork() override {}
  void pauseGame() override {}
  void continueGame() override {}
  void directToNextPot() override {
    ++nextPots;
    if (runtime()) runtime()->trace("note", "directToNextPot");
  }
  int nextPots = 0;
};

inline const char kWorld[] = R"({"symbols": {
  "PieceEventTestWorld": {"children": [{"name": "scene", "symbol": "PieceEventTestScene"}]},
  "PieceEventTestScene": {"children": [
    {"name": "backLayer", "symbol": "PieceEventTestLayer"},
    {"name": "rabbit", "symbol": "PieceEventTestRabbit", "x": 120, "y": 960}
  ]},
  "PieceEventTestLayer": {"children": []},
  "PieceEventTestRabbit": {
    "frames": 6,
    "labels": {"hold1": 1, "hold3": 2, "happy2": 3, "happy3": 4, "happy_keng": 5, "walk": 6},
    "children": [{"name": "body", "scaleX": -1, "draw": [{"ellipse": [-50, -160, 100, 160], "fill": "#ffffff"}]}]
  }
}})";

class EventTest : public ::testing::Test {
 protected:
  EventTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<TestWorld>("PieceEventTestWorld"); },
                          {{kWorld, "piece event test world"}});
    world = testsupport::showWorld<TestWorld>(rt, "PieceEventTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    layer = scene->child<rt::MovieClip>("backLayer");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("walk");
  }

  // Nothing the clip looked for was missing.
  void TearDown() override { testsupport::expectCleanLog(lines, "e_test"); }

  // The clip placed in the layer, its frame 1 run; not yet started.
  template <class T>
  std::shared_ptr<T> place(const std::string& className) {
    std::shared_ptr<T> clip;
    rt.call([&] {
      clip = rt.library().createAs<T>(className);
      clip->setName("e_test");
      layer->addChild(clip);
    });
    rt.advanceBy(1);
    return clip;
  }
  template <class T>
  void start(const std::shared_ptr<T>& clip) {
    hand.start(clip, rabbit);
  }

  // "KIND TEXT @TIME" of the kinds asked for, from line `from` on.
  std::vector<std::string> traced(std::initializer_list<std::string> kinds, std::size_t from = 0) const {
    return testsupport::traced(lines, kinds, from);
  }
  // The ids played in a group, in order.
  std::vector<std::string> played(const std::string& group, std::size_t from = 0) const {
    std::vector<std::string> out;
    for (const std::string& l : traced({"sound"}, from)) {
      std::istringstream words(l);
      std::string kind, verb, tag, id;
      words >> kind >> verb >> tag >> id;
      if (verb == "play" && tag == group) out.push_back(id);
    }
    return out;
  }
  // The analytics names logged, in order; with no analytics module LogApp
  // notes each name it drops.
  std::vector<std::string> analytics() const {
    std::vector<std::string> out;
    for (const std::string& l : ordered()) {
      if (l.starts_with("analytics ")) out.push_back(l.substr(10));
    }
    return out;
  }
  // "note TEXT" and "analytics NAME", in their order.
  std::vector<std::string> ordered() const {
    static const std::string dropped = "[LogApp] no analytics module, dropped ";
    std::vector<std::string> out;
    for (const std::string& l : traced({"note", "log"})) {
      const std::string text = l.substr(0, l.rfind(" @"));
      if (text.starts_with("note ")) out.push_back(text);
      if (const auto at = text.find(dropped); at != std::string::npos)
        out.push_back("analytics " + text.substr(at + dropped.size()));
    }
    return out;
  }
  void note(const std::string& what) { rt.trace("note", what); }

  void settle(int ms = 600) { rt.advanceBy(ms); }
  rt::Tweens& tweens() { return rt.get<rt::Tweens>(); }

  // Declared before the runtime, which still traces while it shuts down.
  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt, {.grip = testsupport::HandOptions::Grip::centre}};
  std::shared_ptr<TestWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  std::shared_ptr<rt::MovieClip> layer;
  std::shared_ptr<rt::MovieClip> rabbit;
};

}  // namespace piece_events_test
