// One 1080p frame of the real ocean scene on one core: drawn whole, drawn
// as the window draws it while the rabbit walks (what changed since the
// frame before), the same without the still-art cache, and a frame in which
// nothing changed (the tree is looked at, nothing is drawn). Medians of five
// repetitions.
#include <benchmark/benchmark.h>

#include "../tests/ocean/ocean_run.h"
#include "runtime/render/renderer.h"

namespace {

std::unique_ptr<oceantest::OceanRun> oceanWalking() {
  auto run = std::make_unique<oceantest::OceanRun>(oceantest::Clips::Real);
  run->enter();
  // The camera has zoomed in and the rabbit is on its way.
  run->rt.advanceBy(3000);
  return run;
}

rt::Renderer oneCore() { return rt::Renderer(rt::RenderOptions{0xFFFFFF, 1}); }

void BM_OceanFrameFullDraw(benchmark::State& state) {
  auto run = oceanWalking();
  rt::Renderer renderer = oneCore();
  for (auto _ : state) {
    renderer.draw(run->rt.stage());
    benchmark::DoNotOptimize(renderer.pixels().data);
  }
}
BENCHMARK(BM_OceanFrameFullDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OceanFrameWalking(benchmark::State& state) {
  auto run = oceanWalking();
  rt::Renderer renderer = oneCore();
  renderer.draw(run->rt.stage());
  long rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run->rt.runFrames(1);
    state.ResumeTiming();
    for (const rt::PixelRect& r : renderer.drawChanges(run->rt.stage())) rows += r.height;
  }
  state.counters["tiles_drawn"] =
      benchmark::Counter(static_cast<double>(renderer.stillArt().tilesDrawn), benchmark::Counter::kAvgIterations);
  state.counters["rows_drawn"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OceanFrameWalking)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frames with every cacheAsBitmap flag cleared: still art drawn from
// its vectors every time.
void BM_OceanFrameWalkingWithoutCache(benchmark::State& state) {
  auto run = oceanWalking();
  const auto uncached = [&] {
    run->rt.stage().forEachDescendant([](rt::DisplayObject& d) { d.setCacheAsBitmap(false); });
  };
  uncached();
  rt::Renderer renderer = oneCore();
  renderer.draw(run->rt.stage());
  for (auto _ : state) {
    state.PauseTiming();
    run->rt.runFrames(1);
    uncached();
    state.ResumeTiming();
    benchmark::DoNotOptimize(renderer.drawChanges(run->rt.stage()));
  }
}
BENCHMARK(BM_OceanFrameWalkingWithoutCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OceanFrameUnchanged(benchmark::State& state) {
  auto run = oceanWalking();
  rt::Renderer renderer = oneCore();
  renderer.draw(run->rt.stage());
  for (auto _ : state) benchmark::DoNotOptimize(renderer.drawChanges(run->rt.stage()));
}
BENCHMARK(BM_OceanFrameUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
