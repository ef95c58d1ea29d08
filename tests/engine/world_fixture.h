// A run of the test world: the fixture library, a root clip with a back
// button and the world as its "nowgame", on a stage of the chosen size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/test_world.h"
#include "game/clips/worlds/end_picture.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"

namespace enginetest {

inline constexpr double kDt = 20 / 41.7;  // dt of a tick 20 ms after the one before

struct StageSize {
  int width = 1920;
  int height = 1080;
  // The root clip's scale (stage pixels per design unit).
  double rootScale = 1;
};

inline void bindTestClasses(rt::Library& lib, const TestWorldSetup& setup) {
  lib.bindClass("TestWorld", [setup] { return std::make_shared<TestWorld>(setup); });
  lib.bind<QuickEvent>("QuickEvent");
  lib.bind<CameraEvent>("CameraEvent");
  lib.bind<TestMarker>("TestMarker");
  lib.bind<TestInitClip>("TestInitClip");
  lib.bind<TestFinale>("TestFinale");
  lib.bind<game::EndPicture>("TestEndPicture");
}

inline std::string fixtureFolder() { return std::string(SHAPEWALK_SOURCE_DIR) + "/tests/fixtures/testworld"; }

// Puts a root clip with a back button on the stage and the world in it.
inline std::shared_ptr<TestWorld> openTestWorld(rt::Runtime& rt, const TestWorldSetup& setup, double rootScale) {
  game::GameData::init(rt.stage());
  bindTestClasses(rt.library(), setup);
  rt::loadLibraryFolder(rt.library(), fixtureFolder());
  auto root = rt.make<game::GameRoot>();
  root->setScale(rootScale);
  rt.setRoot(root);
  auto bt = rt.make<rt::Sprite>();
  bt->setName("btback");
  bt->setVisible(false);
  root->addChild(bt);
  auto world = rt.library().createAs<TestWorld>("TestWorld");
  world->setName("nowgame");
  root->addChild(world);
  rt.flushScripts();
  return world;
}

struct WorldRun {
  explicit WorldRun(TestWorldSetup setup = {}, StageSize size = {})
      : rt(rt::Runtime::Options{.width = size.width, .height = size.height}) {
    rt.setTraceSink([this](const std::string& line) { trace.push_back(line); });
    world = openTestWorld(rt, setup, size.rootScale);
  }

  // The walk's ticks, 20 ms apart.
  void ticks(int n) { rt.advanceBy(20 * n); }
  rt::DisplayObjectContainer& scene() { return *world->layers().scene; }
  rt::MovieClip& rabbit() { return *world->layers().rabbit; }
  game::RoadWalkState& s() { return world->walkState(); }
  rt::DisplayObjectPtr btback() { return world->backButton(); }
  rt::DisplayObjectPtr pot(const std::string& name) {
    for (const auto& p : world->lists().pots)
      if (p->name() == name) return p;
    return nullptr;
  }
  std::shared_ptr<TestEventClip> event(const std::string& name) {
    for (const auto& e : world->lists().events)
      if (e->name() == name) return std::dynamic_pointer_cast<TestEventClip>(e);
    return nullptr;
  }
  bool logged(const std::string& text) const {
    for (const auto& line : trace)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> trace;
  rt::Runtime rt;
  std::shared_ptr<TestWorld> world;
};

}  // namespace enginetest
