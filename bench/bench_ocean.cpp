// The ocean played headlessly from its start to its end picture, with the
// stand-in event clips of its tests. "x_realtime" is the run's virtual
// length per second of real time: the goal is at least 200.
#include <benchmark/benchmark.h>

#include "../tests/ocean/ocean_run.h"
#include "game/clips/worlds/end_picture.h"

namespace {

void BM_WholeOceanRun(benchmark::State& state) {
  double virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<oceantest::OceanRun>();
    state.ResumeTiming();
    const std::int64_t start = run->rt.now();
    run->enter();
    auto picture = run->world().child<game::EndPicture>("picMc");
    // As the headless driver runs a script: a frame's worth of clock at a time.
    while (!picture->visible() && run->rt.now() - start < 300000) run->rt.advanceBy(40);
    if (!picture->visible()) state.SkipWithError("the ocean did not reach its end picture");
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
