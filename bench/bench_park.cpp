// The amusement park played headlessly from its opening ride to its end
// picture, every event played by drags as the tests' child plays it.
// "x_realtime" is the run's virtual length per second of real time: the goal
// is at least 200.
#include "../tests/park/park_run.h"
#include "whole_run_bench.h"

namespace {

void BM_WholeParkRun(benchmark::State& state) {
  benchWholeRun<parktest::ParkRun>(state, [] { return std::make_unique<parktest::ParkRun>(); }, 900000);
}
BENCHMARK(BM_WholeParkRun)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
