/*
 * Checks tweens of shape properties: timing, take-over between tweens, killing, sequences, owners,
 * errors and repeats. Tweens advance only on frames and work out values from the time since their
 * planned start, so the expected numbers follow from the frame times. When two tweens want the
 * same property, the newer takes it on the frame where it starts, and the older goes on with what
 * it has left or is dropped without completing. The fixture collects completions as name@time, so
 * a missing entry is as telling as a wrong time.
 */
#include "runtime/time/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"

namespace {

using rt::Ease;
using rt::TweenEnd;
using rt::TweenProp;
using Strings = std::vector<std::string>;

class TweensTest : public testing::Test {
 protected:
  // Takes options so that a derived fixture can choose another frame rate. The runtime must stay
  // the first member, as tweens and obj are made from it.
  explicit TweensTest(rt::Runtime::Options options = {}) : runtime(options) {}

  // A completion that records its name and the time it came.
  std::function<void()> mark(const std::string& name) {
    return [this, name] { done.push_back(name + "@" + std::to_string(runtime.now())); };
  }
  // With linear easing a value is simply the elapsed share of the change, so the expected numbers
  // can be worked out by hand. The delay is in seconds.
  rt::TweenOptions linear(const std::string& name, double delay = 0) {
    return {.delay = delay, .ease = Ease::Linear, .onComplete = mark(name)};
  }

  rt::Runtime runtime;
  rt::Tweens& tweens = runtime.get<rt::Tweens>();
  std::shared_ptr<rt::Shape> obj = runtime.make<rt::Shape>();
  Strings done;
};

// Frames of the 24 fps clock fall at 0, 41, 83, ..., 291, 333, ..., 1000, 1041.
TEST_F(TweensTest, TweensAndDelayedCallsEndOnTheFirstFrameAtOrAfterTheirEnd) {
  struct Case {
    std::int64_t madeAt;
    double seconds;
    double change;
    std::int64_t endsAt;
  };
  // Made at 10, a 1 s tween is due at 1010 and ends on the frame at 1041. One of 0.3 s misses the
  // frame at 291 and ends at 333. Zero seconds still waits for the next frame, and a change of 0
  // still takes its full time.
  const Case cases[] = {
      {0, 1, 100, 1000}, {10, 1, 100, 1041}, {0, 6, 100, 6000},
      {0, 0.3, 100, 333}, {0, 2, 0, 2000},   {0, 0, 100, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s made at " << c.madeAt);
    rt::Runtime rt24;
    auto& tw = rt24.get<rt::Tweens>();
    auto shape = rt24.make<rt::Shape>();
    std::int64_t tweenEnd = -1;
    std::int64_t callAt = -1;
    rt24.advanceTo(c.madeAt);
    tw.to(shape, c.seconds, {.x = TweenEnd::by(c.change)}, {.onComplete = [&] { tweenEnd = rt24.now(); }});
    tw.delayedCall(c.seconds, [&] { callAt = rt24.now(); });
    // The limit lies past the longest case, so a tween that never completes fails the checks below
    // instead of looping for good.
    while (tweenEnd < 0 && rt24.now() < 7000) {
      // Before each new frame the delayed call must not have run either, so the two cannot end on
      // different frames.
      EXPECT_EQ(callAt, -1);
      rt24.runFrames(1);
    }
    EXPECT_EQ(tweenEnd, c.endsAt);
    EXPECT_EQ(callAt, c.endsAt);
    // Compared exactly: the last step has to land on the target without a rounding rest.
    EXPECT_EQ(shape->x(), c.change);
  }
}

TEST_F(TweensTest, PartialTakeOverKeepsTheRestAndBothComplete) {
  tweens.to(obj, 2, {.x = 100, .y = 100}, linear("a"));
  runtime.advanceTo(500);
  tweens.to(obj, 1, {.x = 0}, linear("b"));
  runtime.runFrames(1);  // 541: the new tween starts from where the old one put x
  // Both started at 0 and 541 of 2000 ms have passed, which gives 27.05. The new tween reads x at
  // that value but has already used 41 of its own 1000 ms.
  EXPECT_NEAR(obj->y(), 27.05, 1e-9);
  EXPECT_NEAR(obj->x(), 27.05 * (1 - 0.041), 1e-9);

  runtime.advanceTo(1750);
  EXPECT_EQ(obj->x(), 0);
  EXPECT_NEAR(obj->y(), 87.5, 1e-9);
  runtime.advanceTo(3000);
  // The old tween lost x but still had y, so it completes at its own time.
  EXPECT_EQ(done, (Strings{"b@1500", "a@2000"}));
  EXPECT_EQ(obj->y(), 100);
}

TEST_F(TweensTest, FullTakeOverDropsTheOldTweenWithoutCompletion) {
  const rt::TweenId old = tweens.to(obj, 2, {.x = 100}, linear("a"));
  runtime.advanceTo(500);
  // Covers x, the only property of the old tween, which leaves that one nothing to do.
  tweens.to(obj, 1, {.x = 0, .y = 50}, linear("b"));
  EXPECT_TRUE(tweens.pending(old));  // not before the new one starts
  runtime.runFrames(1);
  EXPECT_FALSE(tweens.pending(old));
  EXPECT_EQ(tweens.size(), 1u);
  runtime.advanceTo(3000);
  EXPECT_EQ(done, (Strings{"b@1500"}));
  EXPECT_EQ(obj->x(), 0);
}

TEST_F(TweensTest, TweenWaitingInItsDelayIsNotOverwritten) {
  // Although made first, it holds no claim on x until its delay ends at 1000.
  tweens.to(obj, 1, {.x = 100}, linear("waiting", 1));
  tweens.to(obj, 0.5, {.x = 50}, linear("running"));
  runtime.advanceTo(1500);
  // The delayed one read its start (50) when it began at 1000.
  EXPECT_NEAR(obj->x(), 75, 1e-9);
  runtime.advanceTo(3000);
  EXPECT_EQ(done, (Strings{"running@500", "waiting@2000"}));
  EXPECT_EQ(obj->x(), 100);
}

TEST_F(TweensTest, DelayedTweenTakesOverWhenItStartsNotWhenItIsMade) {
  tweens.to(obj, 2, {.x = 100}, linear("a"));
  tweens.to(obj, 1, {.x = 0}, linear("b", 0.5));
  runtime.advanceTo(500);
  // The delayed tween starts on this very frame, reads 25 and has made no progress yet.
  EXPECT_NEAR(obj->x(), 25, 1e-9);
  runtime.advanceTo(3000);
  EXPECT_EQ(done, (Strings{"b@1500"}));
  EXPECT_EQ(obj->x(), 0);
}

TEST_F(TweensTest, KillTweensOfStopsRunningAndWaitingTweensWithoutCompletion) {
  auto other = runtime.make<rt::Shape>();
  tweens.to(obj, 1, {.x = 100}, linear("x"));
  tweens.to(obj, 1, {.y = 100}, linear("y", 1));
  tweens.to(other, 1, {.x = 100}, linear("other"));
  runtime.advanceTo(500);
  ASSERT_TRUE(tweens.isTweening(obj));

  // Counts the running tween of x and the one of y still in its delay.
  EXPECT_EQ(tweens.killTweensOf(obj), 2u);
  EXPECT_FALSE(tweens.isTweening(obj));
  EXPECT_TRUE(tweens.isTweening(other));
  runtime.advanceTo(3000);
  EXPECT_EQ(done, (Strings{"other@1000"}));
  // A kill leaves the property where the last frame put it: half way for x, untouched for y.
  EXPECT_EQ(obj->x(), 50);
  EXPECT_EQ(obj->y(), 0);
}

TEST_F(TweensTest, KillingOnePropertyLetsASetRotationStand) {
  tweens.to(obj, 1, {.x = 100, .rotation = 270}, linear("turn and move"));
  tweens.to(obj, 1, {.rotation = 90}, linear("turn only", 0.2));
  runtime.advanceTo(500);
  // The delayed turn took rotation over when it began (at 208, from 56.16).
  EXPECT_NEAR(obj->rotation(), 56.16 + (90 - 56.16) * 0.3, 1e-9);

  obj->setRotation(0);
  // Only the second tween still holds rotation, hence 1. The first lost it at 208 and keeps moving
  // x.
  EXPECT_EQ(tweens.killTweensOf(obj, {TweenProp::Rotation}), 1u);
  EXPECT_FALSE(tweens.isTweening(obj, TweenProp::Rotation));
  EXPECT_TRUE(tweens.isTweening(obj, TweenProp::X));
  runtime.advanceTo(2000);
  EXPECT_EQ(obj->rotation(), 0);
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(done, (Strings{"turn and move@1000"}));
}

TEST_F(TweensTest, SettingAPropertyByHandDoesNotStopATween) {
  tweens.to(obj, 1, {.x = 100, .rotation = 540}, linear("a"));
  runtime.advanceTo(500);
  obj->setX(-999);
  runtime.runFrames(1);
  // Computed from the tween's own start and change, 100 * 0.541, so the -999 is overwritten and
  // leaves no trace.
  EXPECT_NEAR(obj->x(), 54.1, 1e-9);
  runtime.advanceTo(1000);
  EXPECT_EQ(done, (Strings{"a@1000"}));
  EXPECT_EQ(obj->rotation(), 540);  // kept as given, not brought into a range
}

TEST_F(TweensTest, SequenceLegsRunOneAfterTheOtherEachFromWhereTheLastEnded) {
  const auto ids = tweens.sequence(obj, {
                                            {2, {.x = 80}, {}},
                                            {0.5, {.x = TweenEnd::by(20)}, {.onComplete = mark("sequence")}},
                                        });
  ASSERT_EQ(ids.size(), 2u);
  runtime.advanceTo(1000);
  // The first leg uses the default ease out: half way in time gives 0.75 of 80.
  EXPECT_NEAR(obj->x(), 60, 1e-9);
  runtime.advanceTo(2000);
  EXPECT_NEAR(obj->x(), 80, 1e-9);
  runtime.advanceTo(2250);
  // The second leg runs from 2000 to 2500 and its change is relative to the 80 reached: 80 + 0.75
  // * 20.
  EXPECT_NEAR(obj->x(), 95, 1e-9);
  runtime.advanceTo(3000);
  EXPECT_EQ(done, (Strings{"sequence@2500"}));
  EXPECT_EQ(obj->x(), 100);
}

TEST_F(TweensTest, TweenOfAGoneTargetOrOwnerIsDroppedSilently) {
  auto owner = std::make_shared<int>(0);
  auto kept = runtime.make<rt::Shape>();
  tweens.to(obj, 1, {.x = 100}, linear("target"));
  // The target stays alive here; losing the owner alone must end the tween.
  tweens.to(kept, 1, {.x = 100}, {.onComplete = mark("owner"), .owner = owner});
  runtime.advanceTo(500);
  obj.reset();
  owner.reset();
  runtime.advanceTo(2000);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(tweens.size(), 0u);
  // It stopped on the way and was not brought to its end value.
  EXPECT_LT(kept->x(), 100);
}

TEST_F(TweensTest, ThrowingCompletionIsLoggedAndOthersStillComplete) {
  Strings log;
  runtime.setTraceSink([&](const std::string& line) { log.push_back(line); });
  auto other = runtime.make<rt::Shape>();
  tweens.to(obj, 1, {.x = 1}, {.onComplete = [] { throw std::runtime_error("broken completion"); }});
  tweens.to(other, 1, {.x = 1}, {.onComplete = mark("second")});
  runtime.advanceTo(1000);
  EXPECT_EQ(done, (Strings{"second@1000"}));
  // Exactly one line: the failure is traced once and does not keep the second completion from
  // running in the same frame.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("broken completion"), std::string::npos);
}

TEST_F(TweensTest, BadArgumentsAreRejectedAndNothingIsAdded) {
  const double nan = std::nan("");
  EXPECT_THROW(tweens.to(nullptr, 1, {.x = 1}), rt::Error);
  EXPECT_THROW(tweens.to(obj, -1, {.x = 1}), rt::Error);
  EXPECT_THROW(tweens.to(obj, nan, {.x = 1}), rt::Error);
  EXPECT_THROW(tweens.to(obj, 1, {.alpha = nan}), rt::Error);
  EXPECT_THROW(tweens.to(obj, 1, {.x = 1}, {.delay = nan}), rt::Error);
  EXPECT_THROW(tweens.to(obj, 1, {.x = 1}, {.repeat = -1}), rt::Error);
  // The first leg is valid, yet the bad second one refuses the whole sequence, as the size of 0
  // below shows.
  EXPECT_THROW(tweens.sequence(obj, {{1, {.x = 1}, {}}, {-1, {.x = 2}, {}}}), rt::Error);
  EXPECT_THROW(tweens.delayedCall(nan, [] {}), rt::Error);
  EXPECT_EQ(tweens.size(), 0u);
  EXPECT_FALSE(tweens.isTweening(obj));
}

// Frames every 50 ms, so every frame falls on a half-swing's boundary.
class RepeatTest : public TweensTest {
 protected:
  RepeatTest() : TweensTest({.frameRate = 20}) {}
};

TEST_F(RepeatTest, ShakeOfOneHundredRepeatsMakesOneHundredAndOneHalfSwingsEndingFar) {
  // A repeat of 100 means 101 legs of 50 ms, which end at 5050. Odd legs run out to 10 and even
  // ones back to 0, so the last leaves y at 10.
  tweens.to(obj, 0.05, {.y = 10}, {.ease = Ease::Linear, .repeat = 100, .yoyo = true, .onComplete = mark("shake")});
  int halfSwings = 0;
  double last = 0;
  for (int frame = 1; frame <= 101; ++frame) {
    runtime.runFrames(1);
    ASSERT_EQ(obj->y(), frame % 2 ? 10 : 0) << "frame " << frame;
    if (obj->y() != last) ++halfSwings;
    last = obj->y();
  }
  EXPECT_EQ(halfSwings, 101);
  EXPECT_EQ(done, (Strings{"shake@5050"}));
  // More frames after the end show that no further leg begins.
  runtime.runFrames(5);
  EXPECT_EQ(obj->y(), 10);
}

TEST_F(RepeatTest, RepeatEndsOnTheLegsLastValue) {
  struct Case {
    int repeat;
    bool yoyo;
    double final;
    std::int64_t endsAt;
  };
  // One yoyo repeat ends back at 0 after 2 * 50 ms. Without yoyo each leg starts over from the
  // beginning, so three legs end at 10 after 150.
  for (const Case c : {Case{0, false, 10, 50}, Case{1, true, 0, 100}, Case{2, true, 10, 150}, Case{2, false, 10, 150}}) {
    SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << (c.yoyo ? " yoyo" : ""));
    auto shape = runtime.make<rt::Shape>();
    // The cases share the fixture's runtime and its clock runs on, so times are taken relative to
    // this.
    const std::int64_t from = runtime.now();
    std::int64_t endsAt = -1;
    tweens.to(shape, 0.05, {.y = 10}, {.repeat = c.repeat, .yoyo = c.yoyo, .onComplete = [&] { endsAt = runtime.now(); }});
    runtime.runFrames(10);
    EXPECT_EQ(endsAt - from, c.endsAt);
    EXPECT_EQ(shape->y(), c.final);
  }
}

}  // namespace
