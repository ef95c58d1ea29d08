// The dinosaur island played headlessly from its start to its end picture,
// every event played by drags as the tests' child plays it. "x_realtime" is
// the run's virtual length per second of real time: the goal is at least 200.
#include <benchmark/benchmark.h>

#include "../tests/island/island_run.h"
#include "game/clips/worlds/end_picture.h"

namespace {

void BM_WholeIslandRun(benchmark::State& state) {
  double virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<islandtest::IslandRun>(islandtest::Clips::Real);
    islandtest::ChildPlayer child(run->rt);
    state.ResumeTiming();
    const std::int64_t start = run->rt.now();
    run->enter();
    auto picture = run->world().child<game::EndPicture>("picMc");
    if (!run->playUntil(child, [&] { return picture->visible(); }, 900000))
      state.SkipWithError("the island did not reach its end picture");
    virtualMs = static_cast<double>(run->rt.now() - start);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualMs / 1000;
  state.counters["x_realtime"] =
      benchmark::Counter(virtualMs / 1000 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeIslandRun)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
