// The real asset library and a small world: a scene with one back layer and
// a rabbit. The world notes the camera calls it gets; the test listens for
// "done" like a world would and notes what the rabbit and the clip look like
// at that moment. World, scene and layer sit at the origin with scale 1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/worlds/road_world.h"
#include "game/clips/worlds/watch_only_event.h"
#include "game/game_classes.h"
#include "game/log_app.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/modules.h"
#include "support/camera_world.h"
#include "support/dev_log.h"
#include "support/game_fixture.h"
#include "support/trace_lines.h"

namespace watch_test {

using Strings = std::vector<std::string>;

using testsupport::CameraWorld;

inline const char kWorld[] = R"({"symbols": {
  "WatchTestWorld": {"children": [{"name": "scene", "symbol": "WatchTestScene"}]},
  "WatchTestScene": {"children": [
    {"name": "backLayer", "symbol": "WatchTestLayer"},
    {"name": "rabbit", "symbol": "WatchTestRabbit", "x": 120, "y": 960}
  ]},
  "WatchTestLayer": {"children": []},
  "WatchTestRabbit": {
    "frames": 2,
    "labels": {"hold1": 1, "walk1": 2},
    "children": [{"name": "body", "draw": [{"ellipse": [-50, -160, 100, 160], "fill": "#ffffff"}]}]
  }
}})";

class WatchTest : public ::testing::Test {
 protected:
  WatchTest() {
    testsupport::loadGame(rt, lines, [](rt::Library& lib) { lib.bind<CameraWorld>("WatchTestWorld"); },
                          {{kWorld, "watch test world"}});
    world = testsupport::showWorld<CameraWorld>(rt, "WatchTestWorld");
    scene = world->child<rt::MovieClip>("scene");
    layer = scene->child<rt::MovieClip>("backLayer");
    rabbit = scene->child<rt::MovieClip>("rabbit");
    rabbit->gotoAndStop("hold1");
  }

  // A part the clip looked for was missing, or a callback failed.
  void TearDown() override { testsupport::expectCleanLog(lines); }

  // The clip made, named and put in the layer; `emptied` runs in the same
  // call, as the emptying of a piece would. Its frame 1 has run on return.
  template <class T>
  std::shared_ptr<T> place(const std::string& className, const std::function<void(T&)>& emptied = {}) {
    std::shared_ptr<T> clip;
    rt.call([&] {
      clip = rt.library().createAs<T>(className);
      if (!clip) return;
      clip->setName("e_test");
      layer->addChild(clip);
      if (emptied) emptied(*clip);
    });
    rt.advanceBy(1);
    if (!clip) {
      ADD_FAILURE() << "no " << className << " of its class in the library";
      return clip;
    }
    clip->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 0), [this, raw = clip.get()](rt::Event&) {
      rt.trace("note", std::string("done rabbit ") + (rabbit->visible() ? "shown" : "hidden") + ", clip " +
                           (raw->visible() ? "shown" : "hidden"));
    });
    return clip;
  }
  template <class T>
  void start(const std::shared_ptr<T>& clip) {
    clip->rabbit = rabbit;
    startedAt = rt.now();
    rt.call([&] { clip->work(); });
  }

  std::vector<std::string> traced(std::initializer_list<std::string> kinds, std::size_t from = 0) const {
    return testsupport::traced(lines, kinds, from);
  }
  // Camera calls, "done ..." and "analytics NAME", in their order, without times.
  Strings ordered(std::size_t from = 0) const {
    static const std::string dropped = "[LogApp] no analytics module, dropped ";
    Strings out;
    for (const std::string& l : traced({"note", "log"}, from)) {
      const std::string text = l.substr(0, l.rfind(" @"));
      if (text.starts_with("note ")) out.push_back(text.substr(5));
      if (const auto at = text.find(dropped); at != std::string::npos)
        out.push_back("analytics " + text.substr(at + dropped.size()));
    }
    return out;
  }
  // Times of the notes that begin with `prefix`.
  std::vector<std::int64_t> timesOf(const std::string& prefix) const {
    std::vector<std::int64_t> out;
    for (const std::string& l : traced({"note"}))
      if (l.starts_with("note " + prefix)) out.push_back(std::stoll(l.substr(l.rfind(" @") + 2)));
    return out;
  }
  Strings played(const std::string& group) const {
    Strings out;
    for (const std::string& l : traced({"sound"})) {
      std::istringstream words(l);
      std::string kind, verb, tag, id;
      words >> kind >> verb >> tag >> id;
      if (verb == "play" && tag == group) out.push_back(id);
    }
    return out;
  }
  // Advances frame by frame until pred holds; false after `ms`.
  template <class P>
  bool advanceUntil(P pred, std::int64_t ms = 60000) {
    const std::int64_t end = rt.now() + ms;
    while (!pred()) {
      if (rt.now() >= end) return false;
      rt.runFrames(1);
    }
    return true;
  }
  std::int64_t frameMs() const { return static_cast<std::int64_t>(1000 / rt.frameRate()) + 1; }

  // Declared before the runtime, which still traces while it shuts down.
  std::vector<std::string> lines;
  rt::Runtime rt;
  std::shared_ptr<CameraWorld> world;
  std::shared_ptr<rt::MovieClip> scene;
  std::shared_ptr<rt::MovieClip> layer;
  std::shared_ptr<rt::MovieClip> rabbit;
  std::int64_t startedAt = 0;
};

}  // namespace watch_test
