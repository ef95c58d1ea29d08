// The dinosaur island played headlessly from its start to its end picture,
// every event played by drags as the tests' child plays it. "x_realtime" is
// the run's virtual length per second of real time: the goal is at least 200.
#include <benchmark/benchmark.h>

#include "../tests/island/island_run.h"
#include "whole_run_bench.h"

namespace {

void BM_WholeIslandRun(benchmark::State& state) {
  benchWholeRun<islandtest::IslandRun>(
      state, [] { return std::make_unique<islandtest::IslandRun>(islandtest::Clips::Real); }, 900000);
}
BENCHMARK(BM_WholeIslandRun)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
