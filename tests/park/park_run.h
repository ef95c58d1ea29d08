// The park world on the real game and assets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "../support/world_run.h"
#include "game/clips/worlds/park_world.h"

namespace parktest {

using testsupport::ChildPlayer;

struct ParkRun : testsupport::WorldRun<game::ParkWorld> {
  explicit ParkRun(int width = 1920, int height = 1080) : WorldRun("game3", testsupport::realGame, width, height) {}

  bool inPark() const { return root->child<game::ParkWorld>("nowgame") != nullptr; }

  // As runUntil, with eachStep after every millisecond.
  bool runStepping(const std::function<bool()>& done, std::int64_t limitMs, const std::function<void()>& eachStep) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      rt.advanceBy(1);
      eachStep();
    }
    return true;
  }
  bool seen(const std::string& text, std::size_t from = 0) const { return timeOf(text, from) >= 0; }
};

}  // namespace parktest
