// The ocean played headlessly from its start to its end picture, every event
// played by drags as the tests' child plays it. "x_realtime" is the run's
// virtual length per second of real time: the goal is at least 200.
#include <benchmark/benchmark.h>

#include "../tests/ocean/ocean_run.h"
#include "game/clips/worlds/end_picture.h"

namespace {

void BM_WholeOceanRun(benchmark::State& state) {
  double virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<oceantest::OceanRun>(oceantest::Clips::Real);
    oceantest::ChildPlayer child(run->rt);
    state.ResumeTiming();
    const std::int64_t start = run->rt.now();
    run->enter();
    auto picture = run->world().child<game::EndPicture>("picMc");
    if (!run->playUntil(
            child, [&] { return picture->visible(); }, 600000))
      state.SkipWithError("the ocean did not reach its end picture");
    virtualMs = static_cast<double>(run->rt.now() - start);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualMs / 1000;
  state.counters["x_realtime"] =
      benchmark::Counter(virtualMs / 1000 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeOceanRun)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
