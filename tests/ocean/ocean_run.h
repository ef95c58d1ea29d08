// A run of the ocean world on its real assets, with the real event clips or
// with stand-ins for them.
#pragma once

#include <string>
#include <vector>

#include "../support/world_run.h"
#include "game/clips/worlds/ocean_world.h"
#include "ocean_standins.h"

namespace oceantest {

using testsupport::ChildPlayer;

enum class Clips { StandIns, Real };

inline void standIns(rt::Library& library) {
  bindOceanClasses(library);
  loadOceanLibrary(library);
}

struct OceanRun : testsupport::WorldRun<game::OceanWorld> {
  explicit OceanRun(Clips clips = Clips::StandIns, int width = 1920, int height = 1080)
      : WorldRun("game2", clips == Clips::Real ? testsupport::realGame : standIns, width, height) {}

  // Log lines "work NAME" of the stand-ins, in order.
  std::vector<std::string> works() const {
    std::vector<std::string> out;
    for (const auto& line : trace)
      if (auto at = line.find(" log work "); at != std::string::npos) out.push_back(line.substr(at + 10));
    return out;
  }
};

}  // namespace oceantest
