// The ocean played headlessly from its start to its end picture, every event
// played by drags as the tests' child plays it. "x_realtime" is the run's
// virtual length per second of real time: the goal is at least 200.
#include "../tests/ocean/ocean_run.h"
#include "whole_run_bench.h"

namespace {

void BM_WholeOceanRun(benchmark::State& state) {
  benchWholeRun<oceantest::OceanRun>(
      state, [] { return std::make_unique<oceantest::OceanRun>(oceantest::Clips::Real); }, 600000);
}
BENCHMARK(BM_WholeOceanRun)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
