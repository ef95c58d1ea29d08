// Per-frame cost of the time services at load: 10,000 running tweens and
// 1,000 timers firing per frame. The goal is under 1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/time/timer.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace {

constexpr int kTweens = 10'000;
constexpr int kTimers = 1'000;
// Just under a 24 fps frame, so each timer fires about once per frame.
constexpr double kPeriodMs = 40;
// Long enough that no tween ends while the benchmark runs.
constexpr double kTweenSeconds = 1e6;

struct Load {
  Load(int tweenCount, int timerCount) {
    auto& tw = runtime.get<rt::Tweens>();
    for (int i = 0; i < tweenCount; ++i) {
      auto shape = runtime.make<rt::Shape>();
      const rt::Ease ease = i % 3 == 0 ? rt::Ease::Linear : i % 3 == 1 ? rt::Ease::QuadOut : rt::Ease::BackOut;
      tw.to(shape, kTweenSeconds, {.x = 1000, .y = 500, .alpha = 0}, {.ease = ease, .repeat = 1, .yoyo = true});
      shapes.push_back(std::move(shape));
    }
    auto& timers = runtime.get<rt::Timers>();
    for (int i = 0; i < timerCount / 2; ++i) timers.setInterval(kPeriodMs, [this] { ++fired; });
    for (int i = timerCount / 2; i < timerCount; ++i) {
      auto t = std::make_unique<rt::Timer>(runtime, kPeriodMs);
      t->addEventListener(rt::ev::kTimer, {}, [this](rt::Event&) { ++fired; });
      t->start();
      objects.push_back(std::move(t));
    }
    // The first frame reads the start values; later frames are the steady state.
    runtime.runFrames(1);
  }

  rt::Runtime runtime;
  std::vector<std::shared_ptr<rt::Shape>> shapes;
  std::vector<std::unique_ptr<rt::Timer>> objects;
  std::int64_t fired = 0;
};

void runFrames(benchmark::State& state, int tweens, int timers) {
  Load load(tweens, timers);
  const std::int64_t firedBefore = load.fired;
  for (auto _ : state) load.runtime.runFrames(1);
  state.counters["timers/frame"] =
      benchmark::Counter(static_cast<double>(load.fired - firedBefore) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(load.runtime.get<rt::Tweens>().size());
}

void BM_Frame10kTweens(benchmark::State& state) { runFrames(state, kTweens, 0); }
void BM_Frame1kTimers(benchmark::State& state) { runFrames(state, 0, kTimers); }
void BM_Frame10kTweens1kTimers(benchmark::State& state) { runFrames(state, kTweens, kTimers); }

BENCHMARK(BM_Frame10kTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1kTimers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kTweens1kTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
