// One walk tick of a following world whose stuffs hold 300 objects, none of
// them far enough left to be culled.
#include <benchmark/benchmark.h>

#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/runtime.h"

namespace {

// Places a child by symbol name at (x, y), with a single keyframe, so it does not move by itself.
rt::Placement placed(std::string name, std::string symbol, double x, double y) {
  rt::Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.keyframes.push_back({1, {x, y, 1, 1, 0, 1, true}, false});
  return p;
}

// The counterpart of placed() for art: the placement holds its own box instead of naming a symbol.
// The box's offset is in r, and the keyframe keeps its default transform.
rt::Placement drawn(std::string name, rt::Rect r) {
  rt::Primitive box;
  box.rect = r;
  box.fill = rt::Fill{0x2f8f3f, 1};
  rt::Placement p;
  p.name = std::move(name);
  p.drawing.push_back(box);
  p.keyframes.push_back({1, {}, false});
  return p;
}

rt::ClipSymbol symbol(std::string name, std::vector<rt::Placement> children) {
  rt::ClipSymbol s;
  s.name = std::move(name);
  s.placements = std::move(children);
  return s;
}

class BenchWorld : public game::RoadWalkEngine {
 public:
  BenchWorld() : RoadWalkEngine(game::parkParams(), {"BENCH", {{0, 0}}}) {}

  // Must run once the world is in the tree and the scripts are flushed, as the benchmark does. The
  // scene is added before the rabbit is put on its first point, and the walk starts last.
  void begin() {
    initWorld();
    addScene(1);
    putRabbitOnFirstPot();
    startWalk();
  }
  // A tick 20 ms after the one before, then the rabbit and the scene put
  // back, so that every tick walks the same stretch.
  void tick() {
    // The timed loop does not advance the runtime's clock, so the time of the last tick is set
    // back by hand to give this one 20 ms to walk.
    walkState().ttime = runtime()->now() - 20;
    walkTick();
    layers().rabbit->setPosition(960, 800);
    layers().scene->setPosition(0, 0);
  }
};

void BM_WalkTickWith300Stuffs(benchmark::State& state) {
  rt::Runtime rt;
  rt::Library& lib = rt.library();
  lib.addSymbol(symbol("Layer", {}));
  lib.addSymbol(symbol("Rabbit", {drawn("body", {-40, -100, 80, 100})}));
  lib.addSymbol(symbol("Point", {drawn("", {-6, -6, 12, 12})}));
  lib.addSymbol(symbol("Tree", {drawn("", {-30, -160, 60, 160}), drawn("", {-50, -220, 100, 80})}));
  lib.addSymbol(symbol("Scene", {placed("bgLayer", "Layer", 0, 0), placed("roadLayer", "Layer", 0, 0),
                                 placed("backLayer", "Layer", 0, 0), placed("rabbit", "Rabbit", 0, 0),
                                 placed("frontLayer", "Layer", 0, 0)}));
  lib.addSymbol(symbol("World", {placed("scene", "Scene", 0, 0)}));
  // 100 road points and 200 clips, behind and in front of the rabbit.
  std::vector<rt::Placement> road, back, front;
  // The road points lie 20,000 apart, so the next one is far beyond the stretch that each tick
  // repeats. The last, at 960 + 99 * 20000 = 1,980,960, still falls within the 2,000,000 wide
  // background.
  for (int i = 0; i < 100; ++i) road.push_back(placed("r_" + std::to_string(i), "Point", 960 + 20000.0 * i, 800));
  for (int i = 0; i < 100; ++i) back.push_back(placed("tree", "Tree", 200 + 37.0 * i, 700));
  // Every tenth clip in front is named e_x and the rest bush, so 10 of the 100 carry the other
  // name.
  for (int i = 0; i < 100; ++i) front.push_back(placed(i % 10 ? "bush" : "e_x", "Tree", 300 + 41.0 * i, 900));
  lib.addSymbol(symbol("BENCH1_road", road));
  lib.addSymbol(symbol("BENCH1_back", back));
  lib.addSymbol(symbol("BENCH1_front", front));
  lib.addSymbol(symbol("BENCH1", {drawn("bg", {0, -400, 2000000, 1880}), placed("roadLayer", "BENCH1_road", 0, 0),
                                  placed("backLayer", "BENCH1_back", 0, 0),
                                  placed("frontLayer", "BENCH1_front", 0, 0)}));
  // The binding has to be in place before createAs below, which asks for the World symbol as a
  // BenchWorld.
  lib.bind<BenchWorld>("World");

  auto root = rt.make<game::GameRoot>();
  rt.setRoot(root);
  auto world = lib.createAs<BenchWorld>("World");
  root->addChild(world);
  rt.flushScripts();
  world->begin();
  // 100 road points, 100 clips behind and 100 in front. With any other count the figure would not
  // match the benchmark's name, so it ends in an error and the loop does not run.
  if (world->lists().stuffs.size() != 300) state.SkipWithError("the world should hold 300 stuffs");

  for (auto _ : state) world->tick();
  // Read after the loop, so objects lost during the ticks would show as a count below 300.
  state.counters["stuffs"] = static_cast<double>(world->lists().stuffs.size());
}
BENCHMARK(BM_WalkTickWith300Stuffs)->Unit(benchmark::kMicrosecond);

}  // namespace
