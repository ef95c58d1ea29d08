// The carousel on a test runtime: the real asset library and a park-like
// world of the camera-recording kind, with a scene, one layer and a rabbit.
// World, scene and layer sit at the origin with scale 1, so the clip's units
// are stage pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/puzzles/carousel_event.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"
#include "support/camera_world.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/hand.h"
#include "support/trace_lines.h"

namespace carousel_test {

using testsupport::centreOf;
using testsupport::originOf;

using Strings = std::vector<std::string>;
using game::CarouselEvent;

inline const char kWorld[] = R"({"symbols": {
  "CarouselTestWorld": {"children": [{"name": "scene", "symbol": "CarouselTestScene"}]},
  "CarouselTestScene": {"children": [
    {"name": "layer", "symbol": "CarouselTestLayer"},
    {"name": "rabbit", "symbol": "CarouselTestRabbit", "x": 120, "y": 960}
  ]},
  "CarouselTestLayer": {"children": []},
  "CarouselTestRabbit": {
    "frames": 2,
    "labels": {"walk": 1, "hold1": 2},
    "children": [{"name": "body", "draw": [{"ellipse": [-50, -160, 100, 160], "fill": "#ffffff"}]}]
  }
}})";

class CarouselTest : public ::testing::Test {
 protected:
  CarouselTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<testsupport::CameraWorld>("CarouselTestWorld"); },
                          {{kWorld, "carousel test world"}});
    world = testsupport::showWorld<testsupport::CameraWorld>(rt, "CarouselTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    layer = scene->child<rt::MovieClip>("layer");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("walk");
    rt.call([&] {
      event = rt.library().createAs<CarouselEvent>("CarouselEvent");
      event->setName("e_test");
      layer->addChild(event);
    });
    rt.advanceBy(1);
    event->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 1), [this](rt::Event&) {
      doneAt.push_back(rt.now());
      rabbitVisibleAtDone = rabbit->visible();
      trayVisibleAtDone = box1()->visible();
      note("done");
    });
    mv = event->child<rt::MovieClip>("mv");
  }

  // Nothing the clip looked for was missing.
  void TearDown() override { testsupport::expectCleanLog(lines, "e_test"); }

  void start() { hand.start(event, rabbit); }
  std::shared_ptr<rt::MovieClip> box1() const { return event->child<rt::MovieClip>("box1"); }
  rt::DisplayObjectPtr piece(const std::string& name) const { return box1()->getChildByName(name); }
  rt::DisplayObjectPtr right() const { return piece(CarouselEvent::kRightPiece); }
  // A piece of the current set other than "t1".
  rt::DisplayObjectPtr wrong() const {
    for (const auto& p : box1()->children())
      if (p->name() != CarouselEvent::kRightPiece) return p;
    return nullptr;
  }
  // Runs the clock to the next halt and lets its pieces pop up.
  void toHalt() {
    ASSERT_TRUE(runUntil([&] { return event->offering(); }));
    rt.advanceBy(600);
  }

  Strings traced(std::initializer_list<std::string> kinds, std::size_t from = 0) const {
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
      if (text == "note done") out.push_back("done");
      if (const auto at = text.find(dropped); at != std::string::npos)
        out.push_back("analytics " + text.substr(at + dropped.size()));
    }
    return out;
  }
  // The camera calls, without their times.
  Strings cameraCalls() const {
    Strings out;
    for (const std::string& c : world->calls) out.push_back(c.substr(0, c.rfind(" @")));
    return out;
  }
  void note(const std::string& what) { rt.trace("note", what); }

  bool runUntil(const std::function<bool()>& pred, int maxMs = 60000) {
    for (int t = 0; t < maxMs && !pred(); t += 10) rt.advanceBy(10);
    return pred();
  }
  rt::Tweens& tweens() { return rt.get<rt::Tweens>(); }

  // Declared before the runtime, which still traces while it shuts down.
  std::vector<std::string> lines;
  rt::Runtime rt;
  testsupport::Hand hand{rt, {.grip = testsupport::HandOptions::Grip::centre, .nudgeBeforeRelease = true}};
  std::shared_ptr<testsupport::CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene, layer, rabbit, mv;
  std::shared_ptr<CarouselEvent> event;
  std::vector<std::int64_t> doneAt;
  bool rabbitVisibleAtDone = false;
  bool trayVisibleAtDone = true;
};

}  // namespace carousel_test
