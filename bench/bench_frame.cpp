// One displayed frame of a large scene, and bounds of a deep tree.
#include <benchmark/benchmark.h>

#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"

namespace {

// Gives both benchmarks the same drawing: one opaque 10 by 10 box whose corner, not its centre,
// lies at the local origin.
rt::Primitive square() {
  rt::Primitive p;
  p.rect = {0, 0, 10, 10};
  p.fill = rt::Fill{0x336699, 1};
  return p;
}

// 500 playing clips of 24 frames, each holding three shapes: 2,000 objects.
void BM_FrameOf2000Objects(benchmark::State& state) {
  rt::Runtime rt;
  rt::ClipSymbol anim;
  anim.name = "Anim";
  anim.frames = 24;
  for (int i = 0; i < 3; ++i) {
    rt::Placement p;
    p.drawing.push_back(square());
    p.firstFrame = 1;
    p.lastFrame = 24;
    // The two keyframes span the whole clip, so the shapes are in motion on the way from frame 1
    // to 24. The third shape (i = 2) goes from x 24 to x 64 while it sinks by 20 and turns to 90.
    p.keyframes.push_back({1, {double(i) * 12, 0, 1, 1, 0, 1, true}, true});
    p.keyframes.push_back({24, {double(i) * 12 + 40, 20, 1, 1, 90, 1, true}, false});
    anim.placements.push_back(p);
  }
  rt.library().addSymbol(anim);
  int scripts = 0;
  for (int i = 0; i < 500; ++i) {
    auto c = rt.library().create("Anim");
    c->addFrameScript(12, [&scripts] { ++scripts; });
    // Integer arithmetic lays the clips out in rows of 40: clip 499 lands in column 19 of row 12,
    // at (912, 960).
    c->setPosition(i % 40 * 48, i / 40 * 80);
    if (i % 10 == 0) c->addEventListener(rt::ev::kEnterFrame, {}, [](rt::Event&) {});
    rt.stage().addChild(c);
  }
  rt.flushScripts();
  for (auto _ : state) rt.runFrames(1);
  benchmark::DoNotOptimize(scripts);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

// A tree of 500 nodes, five levels deep, measured in stage space.
void BM_BoundsOf500Nodes(benchmark::State& state) {
  rt::Runtime rt;
  auto top = rt.make<rt::Sprite>();
  rt.stage().addChild(top);
  std::vector<std::shared_ptr<rt::Sprite>> level{top};
  int made = 1;
  // Builds breadth first. Only sprites are counted, starting with top, so the levels hold 1, 5,
  // 25, 125 and then the 344 that are left; each sprite below top also carries one shape that made
  // leaves out.
  while (made < 500) {
    std::vector<std::shared_ptr<rt::Sprite>> next;
    for (auto& parent : level) {
      for (int i = 0; i < 5 && made < 500; ++i, ++made) {
        auto s = rt.make<rt::Sprite>();
        s->setPosition(i * 7, i * 3);
        s->setRotation(i * 10);
        auto shape = rt.make<rt::Shape>();
        shape->graphics().add(square());
        s->addChild(shape);
        parent->addChild(s);
        next.push_back(s);
      }
    }
    level = next;
  }
  for (auto _ : state) benchmark::DoNotOptimize(top->stageBounds());
}
BENCHMARK(BM_BoundsOf500Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
