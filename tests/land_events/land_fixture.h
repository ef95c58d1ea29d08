// A run with the real asset library and a small land-like test world: a
// scene with one front layer and a rabbit with the labels these events use.
// The world records every camera call, so a test can check that a clip made
// none. World, scene and layer sit at the origin with scale 1, so an event
// clip's units are stage pixels plus the clip's own position.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/worlds/cue_events.h"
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

namespace land_events_test {

using testsupport::centreOf;
using testsupport::originOf;

using Strings = std::vector<std::string>;

class CameraWorld : public game::RoadWorld {
 public:
  void stopWork() override {}
  void pauseGame() override {}
  void continueGame() override {}
  void setCamera(double) override { calls.push_back("setCamera"); }
  void moveCamera(double, double, double) override { calls.push_back("moveCamera"); }
  void moveCameraByMc(const std::shared_ptr<rt::DisplayObject>&) override { calls.push_back("moveCameraByMc"); }
  void pullCameraByMc(const std::shared_ptr<rt::DisplayObject>&, double) override { calls.push_back("pullCameraByMc"); }
  void adjustByMc(const std::shared_ptr<rt::DisplayObject>&) override { calls.push_back("adjustByMc"); }
  void directToNextPot() override { calls.push_back("directToNextPot"); }
  Strings calls;
};

inline const char kWorld[] = R"({"symbols": {
  "LandEventTestWorld": {"children": [{"name": "scene", "symbol": "LandEventTestScene"}]},
  "LandEventTestScene": {"children": [
    {"name": "frontLayer", "symbol": "LandEventTestLayer"},
    {"name": "rabbit", "symbol": "LandEventTestRabbit", "x": 120, "y": 960}
  ]},
  "LandEventTestLayer": {"children": []},
  "LandEventTestRabbit": {
    "frames": 4,
    "labels": {"hold": 1, "hold3": 2, "happy_keng": 3, "walk": 4},
    "children": [{"name": "body", "draw": [{"ellipse": [-50, -160, 100, 160], "fill": "#ffffff"}]}]
  }
}})";

class LandEventTest : public ::testing::Test {
 protected:
  LandEventTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<CameraWorld>("LandEventTestWorld"); },
                          {{kWorld, "land event test world"}});
    world = testsupport::showWorld<CameraWorld>(rt, "LandEventTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    layer = scene->child<rt::MovieClip>("frontLayer");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("hold");
  }

  // Nothing the clip looked for was missing, and no clip moved the camera.
  void TearDown() override { testsupport::expectCleanLog(lines, "e_test"); }

  // The clip placed in the layer at (x, y), its frame 1 run; not yet started.
  // Its "done" is noted with the time and the rabbit's label then.
  template <class T>
  std::shared_ptr<T> place(const std::string& className, double x = 0, double y = 0) {
    std::shared_ptr<T> clip;
    rt.call([&] {
      clip = rt.library().createAs<T>(className);
      clip->setName("e_test");
      clip->setPosition(x, y);
      layer->addChild(clip);
    });
    rt.advanceBy(1);
    clip->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 1), [this](rt::Event&) {
      doneAt.push_back(rt.now());
      labelAtDone = rabbit->currentLabel();
      note("done");
    });
    return clip;
  }
  template <class T>
  void start(const std::shared_ptr<T>& clip) {
    hand.start(clip, rabbit);
  }

  std::vector<std::string> traced(std::initializer_list<std::string> kinds, std::size_t from = 0) const {
    return testsupport::traced(lines, kinds, from);
  }
  // The ids played in a group, in order.
  Strings played(const std::string& group, std::size_t from = 0) const {
    Strings out;
    for (const std::string& l : traced({"sound"}, from)) {
      std::istringstream words(l);
      std::string kind, verb, tag, id;
      words >> kind >> verb >> tag >> id;
      if (verb == "play" && tag == group) out.push_back(id);
    }
    return out;
  }
  // "done" notes and the analytics names LogApp dropped, in their order.
  Strings ordered() const {
    static const std::string dropped = "[LogApp] no analytics module, dropped ";
    Strings out;
    for (const std::string& l : traced({"note", "log"})) {
      const std::string text = l.substr(0, l.rfind(" @"));
      if (text.starts_with("note ")) out.push_back(text.substr(5));
      if (const auto at = text.find(dropped); at != std::string::npos)
        out.push_back("analytics " + text.substr(at + dropped.size()));
    }
    return out;
  }
  void note(const std::string& what) { rt.trace("note", what); }

  bool runUntil(const std::function<bool()>& pred, int maxMs = 20000) {
    for (int t = 0; t < maxMs && !pred(); t += 20) rt.advanceBy(20);
    return pred();
  }
  void settle(int ms = 600) { rt.advanceBy(ms); }
  rt::Tweens& tweens() { return rt.get<rt::Tweens>(); }

  // Declared before the runtime, which still traces while it shuts down.
  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt, {.grip = testsupport::HandOptions::Grip::centre}};
  std::shared_ptr<CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene, layer, rabbit;
  std::vector<std::int64_t> doneAt;
  std::string labelAtDone;
};

}  // namespace land_events_test
