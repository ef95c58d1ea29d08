/*
 * Checks the easing curves, first as bare functions of progress from 0 to 1, then through tweens
 * on a real runtime to show which curve is used when the options name none.
 */
#include "runtime/time/easing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/time/tweens.h"

namespace {

struct EaseCase {
  rt::Ease ease;
  double p;
  double expected;
};

// QuadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375. BackOut goes above 1 before it settles, so its
// results must not be clamped.
constexpr EaseCase kCases[] = {
    {rt::Ease::Linear, 0, 0},        {rt::Ease::Linear, 0.25, 0.25},    {rt::Ease::Linear, 1, 1},
    {rt::Ease::QuadOut, 0, 0},       {rt::Ease::QuadOut, 0.25, 0.4375}, {rt::Ease::QuadOut, 0.5, 0.75},
    {rt::Ease::QuadOut, 1, 1},       {rt::Ease::BackOut, 0, 0},         {rt::Ease::BackOut, 0.5, 1.0876975},
    {rt::Ease::BackOut, 0.8, 1.0464506}, {rt::Ease::BackOut, 1, 1},
};

TEST(Easing, Formulas) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.p);
    EXPECT_NEAR(rt::ease(c.ease, c.p), c.expected, 1e-4);
  }
}

TEST(Easing, BackOutOvershootsByAboutTenPercent) {
  double peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, rt::ease(rt::Ease::BackOut, i / 1000.0));
  EXPECT_NEAR(peak, 1.1, 0.005);
}

// Half way through a 1 s tween from 0 to 100 (the frame at 500 ms).
TEST(Easing, TweensUseTheirEasingAndEaseOutByDefault) {
  struct Case {
    const char* name;
    rt::TweenOptions options;
    double expected;
  };
  const Case cases[] = {
      {"default", {}, 75},
      {"linear", {.ease = rt::Ease::Linear}, 50},
      {"back", {.ease = rt::Ease::BackOut}, 108.76975},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh runtime for each case puts the clock back to 0, so 500 is half way every time.
    rt::Runtime runtime;
    auto shape = runtime.make<rt::Shape>();
    // The default case expects 75, which is 100 * (1 - 0.5 * 0.5), the QuadOut value.
    runtime.get<rt::Tweens>().to(shape, 1, {.x = 100}, c.options);
    runtime.advanceTo(500);
    EXPECT_NEAR(shape->x(), c.expected, 1e-6);
  }
}

}  // namespace
