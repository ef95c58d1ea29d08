// The land played headlessly from the world menu to its end picture, every
// event played by drags as the tests' child plays it ("x_realtime" is the
// run's virtual length per second of real time: the goal is at least 200),
// and one walk tick of the land with all its pieces in the scene at once,
// the road scrolling under the rabbit (goal: below 0.1 ms).
#include <benchmark/benchmark.h>

#include "../tests/land/land_run.h"
#include "whole_run_bench.h"

namespace {

void BM_WholeLandRun(benchmark::State& state) {
  benchWholeRun<landtest::LandRun>(state, landtest::landRun, 900000, landtest::enterFromMenu);
}
BENCHMARK(BM_WholeLandRun)->Unit(benchmark::kMillisecond)->MinTime(2);

// The land's own world clip, ticked by hand.
class BenchLand : public game::LandWorld {
 public:
  // 20 ms after the tick before.
  void tick() {
    walkState().ttime = runtime()->now() - 20;
    ontick();
  }
};

void BM_LandWalkTickAllPieces(benchmark::State& state) {
  rt::Runtime rt;
  game::GameData::init(rt.stage());
  game::bindGameClasses(rt.library());
  rt.library().bind<BenchLand>("BenchLandWorld");
  rt::loadLibraryFolder(rt.library(), SHAPEWALK_SOURCE_DIR "/assets/library");
  rt::loadLibrarySources(
      rt.library(),
      {{R"({"symbols": {"BenchLandWorld": {"tables": {"sceneYs": [[195], [43], [924.4], [993], [997], [80], [80]]}, "children": [
      {"name": "scene", "symbol": "LandScene"},
      {"name": "picMc", "symbol": "LandEndPicture", "x": 960, "y": 540, "visible": false}]}}})",
        "bench land"}});
  std::shared_ptr<BenchLand> world;
  rt.call([&] {
    world = rt.library().createAs<BenchLand>("BenchLandWorld");
    rt.stage().addChild(world);
  });
  rt.advanceBy(3200);  // the opening pan and the walk's start
  for (int n = 3; n <= game::LandWorld::kLastPiece; ++n) world->addnewScene();
  rt::MovieClip& rabbit = *world->layers().rabbit;
  // Inside the band, so the whole road scrolls on every tick.
  rabbit.setPosition(900 - world->layers().scene->x(), rabbit.y());
  std::vector<double> xs;
  for (const auto& s : world->lists().stuffs) xs.push_back(s.object->x());
  const rt::Point at{rabbit.x(), rabbit.y()};
  int ticks = 0;
  for (auto _ : state) {
    world->tick();
    if (++ticks % 64 == 0) {
      state.PauseTiming();
      const auto& stuffs = world->lists().stuffs;
      for (std::size_t i = 0; i < stuffs.size() && i < xs.size(); ++i) stuffs[i].object->setX(xs[i]);
      rabbit.setPosition(at.x, at.y);
      state.ResumeTiming();
    }
  }
  if (world->state().onEvent || world->lists().stuffs.size() != xs.size())
    state.SkipWithError("the bench's stretch of road reached a point or lost objects");
  state.counters["stuffs"] = static_cast<double>(xs.size());
}
BENCHMARK(BM_LandWalkTickAllPieces)->Unit(benchmark::kMicrosecond);

}  // namespace
