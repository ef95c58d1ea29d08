// Drawing cost of a busy full-HD frame, and start-up to the first frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "runtime/core/container.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"
#include "runtime/render/renderer.h"

namespace {

// Deterministic, so that every run draws the same scene.
class Lcg {
 public:
  // Steps a 64-bit linear congruential generator; the unsigned product wraps modulo 2^64 by
  // design. The top 53 bits, as many as a double holds exactly, are divided by 2^53, so the result
  // is at least 0 and below 1.
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
  }
  double between(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  // The fixed seed, with a new Lcg in each buildScene call, gives both benchmarks the same scene.
  std::uint64_t state_ = 42;
};

// Each call takes numbers from rnd in a fixed order, so adding, dropping or moving one draw
// changes everything built after it. The shape is centred on the local origin, which makes the
// caller's rotation turn it in place.
rt::Primitive randomPrimitive(Lcg& rnd, int i) {
  rt::Primitive p;
  const double w = rnd.between(20, 120), h = rnd.between(20, 120);
  p.fill = rt::Fill{static_cast<std::uint32_t>(rnd.next() * 0xFFFFFF), i % 5 == 0 ? 0.7 : 1.0};
  if (i % 4 == 0) p.stroke = rt::Stroke{0x202020, rnd.between(1, 5), 1};
  // The caller passes g * 5 + k, so i % 5 equals k and each sprite gets one shape of each case.
  // Strokes follow i % 4 instead, so which of the shapes are outlined shifts from sprite to
  // sprite.
  switch (i % 5) {
    case 0:
      p.kind = rt::Primitive::Kind::Rect;
      p.rect = {-w / 2, -h / 2, w, h};
      break;
    case 1:
      p.kind = rt::Primitive::Kind::Rect;
      p.rect = {-w / 2, -h / 2, w, h};
      p.cornerRadius = 10;
      break;
    case 2:
      p.kind = rt::Primitive::Kind::Ellipse;
      p.rect = {-w / 2, -h / 2, w, h};
      break;
    case 3:
      p.kind = rt::Primitive::Kind::Polygon;
      // The fourth point is the middle of the left edge, so the outline is a triangle with an
      // extra vertex: for w = 100 and h = 80 the points are (0, -40), (50, 40), (-50, 40) and
      // (-25, 0).
      p.points = {{0, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}, {-w / 4, 0}};
      break;
    default:
      p.kind = rt::Primitive::Kind::Line;
      // A line carries no fill, and its own stroke replaces the one that i % 4 may have set above.
      p.fill.reset();
      p.stroke = rt::Stroke{0x3050A0, 4, 1};
      p.points = {{-w / 2, 0}, {0, h / 3}, {w / 2, -h / 3}};
      break;
  }
  return p;
}

// 500 shapes in 100 sprites (ten of them translucent, so drawn as groups)
// and 50 text fields, over a 1920x1080 stage.
void buildScene(rt::Runtime& rt) {
  Lcg rnd;
  for (int g = 0; g < 100; ++g) {
    auto sprite = rt.make<rt::Sprite>();
    sprite->setPosition(rnd.between(0, 1920), rnd.between(0, 1080));
    sprite->setRotation(rnd.between(-30, 30));
    if (g % 10 == 0) sprite->setAlpha(0.8);
    for (int k = 0; k < 5; ++k) {
      auto shape = rt.make<rt::Shape>();
      shape->graphics().add(randomPrimitive(rnd, g * 5 + k));
      shape->setPosition(rnd.between(-80, 80), rnd.between(-80, 80));
      shape->setRotation(rnd.between(0, 360));
      shape->setScale(rnd.between(0.6, 1.4));
      sprite->addChild(shape);
    }
    rt.stage().addChild(sprite);
  }
  for (int t = 0; t < 50; ++t) {
    auto field = rt.make<rt::TextField>();
    // Every tenth field holds multi-byte characters, so text drawing is not measured on ASCII
    // alone.
    field->setText(t % 10 == 0 ? "\xE4\xB8\xAD\xE6\x96\x87 " + std::to_string(t) : "Score " + std::to_string(t * 37));
    rt::TextFormat format;
    format.size = rnd.between(18, 40);
    format.bold = t % 3 == 0;
    // The scale caps the packed number, not each channel: red stays at or below 0x7F, while green
    // and blue can take any value.
    format.color = static_cast<std::uint32_t>(rnd.next() * 0x7F7F7F);
    format.align = t % 2 ? rt::TextFormat::Align::Center : rt::TextFormat::Align::Left;
    field->setFormat(format);
    field->setBox(260, 50);
    field->setPosition(rnd.between(0, 1700), rnd.between(0, 1030));
    rt.stage().addChild(field);
  }
}

// Registered first, so that it pays the cold font set-up a real start pays.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    rt::Runtime rt(rt::Runtime::Options{1920, 1080, 24});
    rt::Renderer renderer;
    bool drawn = false;
    // The hook draws from inside runFrames, so the measured time covers the runtime, the renderer,
    // the scene and the first frame together. It captures locals by reference, which is why
    // renderer and drawn are declared before it is set.
    rt.setRenderHook([&] {
      renderer.draw(rt.stage());
      drawn = true;
    });
    buildScene(rt);
    rt.runFrames(1);
    if (!drawn) state.SkipWithError("no frame was drawn");
    benchmark::DoNotOptimize(renderer.pixels().data);
  }
}
// One iteration only: a second would find the fonts already set up and pull the average down.
BENCHMARK(BM_StartupToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// threads 0 is the default (one per core, up to 8); 1 shows the cost of one
// core alone.
void BM_DrawFullHdFrame(benchmark::State& state) {
  rt::Runtime rt(rt::Runtime::Options{1920, 1080, 24});
  buildScene(rt);
  rt::RenderOptions options;
  options.threads = static_cast<int>(state.range(0));
  rt::Renderer renderer(options);
  // One untimed draw first, so that one-off set-up in the renderer stays out of the figures.
  renderer.draw(rt.stage());
  for (auto _ : state) {
    renderer.draw(rt.stage());
    benchmark::DoNotOptimize(renderer.pixels().data);
  }
}
// Wall time is what counts here: the drawing is spread over threads, and CPU time, by default that
// of the main thread alone, would miss the others' share.
BENCHMARK(BM_DrawFullHdFrame)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
