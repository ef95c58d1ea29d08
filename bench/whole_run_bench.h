// A world played headlessly from its start to its end picture, every event
// played by drags as the tests' child plays it. "x_realtime" is the run's
// virtual length per second of real time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../tests/support/child_player.h"
#include "game/clips/worlds/end_picture.h"

// makeRun() builds the world's run (not timed); limitMs bounds the play;
// enter() takes the run into the world (the run's own enter() when not given)
// and says whether it got there.
template <class Run>
void benchWholeRun(benchmark::State& state, const std::function<std::unique_ptr<Run>()>& makeRun, std::int64_t limitMs,
                   const std::function<bool(Run&)>& enter = {}) {
  double virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Run> run = makeRun();
    testsupport::ChildPlayer child(run->rt);
    state.ResumeTiming();
    const std::int64_t start = run->rt.now();
    if (!enter)
      run->enter();
    else if (!enter(*run))
      state.SkipWithError("the world did not open");
    auto picture = run->world().template child<game::EndPicture>("picMc");
    if (!run->playUntil(
            child, [&] { return picture->visible(); }, limitMs))
      state.SkipWithError("the world did not reach its end picture");
    virtualMs = static_cast<double>(run->rt.now() - start);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualMs / 1000;
  state.counters["x_realtime"] =
      benchmark::Counter(virtualMs / 1000 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
