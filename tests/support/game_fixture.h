// The game on a test runtime: its classes bound, the real asset library and
// a fixture's own symbols loaded, and a small world of the fixture's on the
// stage. The analytics module is looked for where there is none, so LogApp
// writes each name it drops to the development log, where tests read it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game_classes.h"
#include "game/log_app.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/modules.h"

namespace testsupport {

// Traces into lines (which must outlive the runtime's use of them), binds
// the game's classes, then the fixture's (bindFixture, may be empty), then
// loads the library and the fixture's sources.
inline void loadGame(rt::Runtime& rt, std::vector<std::string>& lines,
                     const std::function<void(rt::Library&)>& bindFixture,
                     const std::vector<rt::LibrarySource>& fixtureSources) {
  rt.setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
  game::GameData::init(rt.stage());
  rt.get<rt::Modules>().setDirectory(SHAPEWALK_SOURCE_DIR "/tests/fixtures/puzzles");
  game::LogApp::getInstance();
  game::bindGameClasses(rt.library());
  if (bindFixture) bindFixture(rt.library());
  rt::loadLibraryFolder(rt.library(), SHAPEWALK_SOURCE_DIR "/assets/library");
  rt::loadLibrarySources(rt.library(), fixtureSources);
}

// The world clip made from its symbol and put on the stage, its frame 1 run.
template <class W>
std::shared_ptr<W> showWorld(rt::Runtime& rt, const std::string& symbol) {
  std::shared_ptr<W> world;
  rt.call([&] {
    world = rt.library().createAs<W>(symbol);
    rt.stage().addChild(world);
  });
  rt.advanceBy(1);
  return world;
}

}  // namespace testsupport
