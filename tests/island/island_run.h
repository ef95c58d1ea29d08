// A run of the dinosaur island on its real assets, with the real event clips
// or with stand-ins for the puzzles.
#pragma once

#include <string>
#include <vector>

#include "../support/world_run.h"
#include "game/clips/worlds/dino_island_world.h"
#include "island_standins.h"

namespace islandtest {

using testsupport::ChildPlayer;

enum class Clips { StandIns, Real };

inline void standIns(rt::Library& library) {
  bindIslandClasses(library);
  loadIslandLibrary(library);
}

struct IslandRun : testsupport::WorldRun<game::DinoIslandWorld> {
  explicit IslandRun(Clips clips = Clips::StandIns, int width = 1920, int height = 1080)
      : WorldRun("game4", clips == Clips::Real ? testsupport::realGame : standIns, width, height) {}

  bool reached(const std::string& pot) const { return s().nowPot && s().nowPot->name() == pot; }
  // Scene pieces of the class "QSCENE" + n.
  int pieceCount(int n) const {
    int count = 0;
    const std::string cls = "QSCENE" + std::to_string(n);
    for (const auto& c : scene().children()) count += c->className() == cls;
    return count;
  }
  // The development log's lines, without time and kind.
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const auto& l : trace)
      if (auto at = l.find(" log "); at != std::string::npos) out.push_back(l.substr(at + 5));
    return out;
  }
};

}  // namespace islandtest
