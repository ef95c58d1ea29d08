// The amusement park played headlessly from its opening ride to its end
// picture, every event played by drags as the tests' child plays it.
// "x_realtime" is the run's virtual length per second of real time: the goal
// is at least 200.
#include <benchmark/benchmark.h>

#include "../tests/park/park_run.h"
#include "game/clips/worlds/end_picture.h"

namespace {

void BM_WholeParkRun(benchmark::State& state) {
  double virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<parktest::ParkRun>();
    parktest::ChildPlayer child(run->rt);
    state.ResumeTiming();
    const std::int64_t start = run->rt.now();
    run->enter();
    auto picture = run->world().child<game::EndPicture>("picMc");
    if (!run->playUntil(child, [&] { return picture->visible(); }, 900000))
      state.SkipWithError("the park did not reach its end picture");
    virtualMs = static_cast<double>(run->rt.now() - start);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualMs / 1000;
  state.counters["x_realtime"] =
      benchmark::Counter(virtualMs / 1000 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeParkRun)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
