// The whole game on its real assets, for the land: the shared world run with
// the land's own way of telling which event the child plays, and the world
// menu's land button.
#pragma once

#include <memory>
#include <string>

#include "../support/world_run.h"
#include "game/clips/worlds/land_world.h"

namespace landtest {

using LandRun = testsupport::WorldRun<game::LandWorld>;

// The event clip that runs now, or null while the rabbit walks.
inline rt::DisplayObjectPtr landEvent(const game::LandWorld& world) {
  const game::LandWalkState& s = world.state();
  if (!s.onEvent || !s.nowPot) return nullptr;
  const std::string key = game::eventKey(s.nowPot->name());
  for (const auto& e : world.lists().events)
    if (e->name() == key) return e;
  return nullptr;
}

inline std::unique_ptr<LandRun> landRun() {
  auto run = std::make_unique<LandRun>("game1", testsupport::realGame);
  run->eventNow = [r = run.get()] { return landEvent(r->world()); };
  return run;
}

// The world menu, and a tap on its land button once it has flown in.
inline bool enterFromMenu(LandRun& run) {
  run.rt.call([&] { run.root->gotoAndStop("select"); });
  run.rt.advanceBy(2500);
  auto menu = run.root->child<rt::MovieClip>("menu");
  if (!menu) return false;
  run.tap(*menu->getChildByName("bt1"));
  return run.runUntil([&] { return run.root->currentLabel() == "game1"; }, 5000);
}

}  // namespace landtest
