/*
 * Checks timeouts and intervals, and the rules they share with Timer objects. All of them run on
 * one virtual clock in whole milliseconds, ordered by due time and then by when they were
 * scheduled. Callbacks run in turns while the clock advances, not inside the call that schedules
 * them. The tests also cover owners that go away, clearing by id, callbacks that throw, refused
 * delays and catching up after a stall.
 */
#include "runtime/time/timers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timer.h"

namespace {

TEST(Timers, EqualDueTimesRunInTheOrderTheyWereScheduled) {
  rt::Runtime runtime;
  auto& timers = runtime.get<rt::Timers>();
  std::vector<std::string> order;
  timers.setTimeout(50, [&] { order.push_back("a50"); });
  timers.setTimeout(20, [&] { order.push_back("b20"); });
  rt::Timer object(runtime, 50, 1);
  object.addEventListener(rt::ev::kTimer, {}, [&](rt::Event&) { order.push_back("timer50"); });
  // A Timer object joins the same order as the timeouts, so it runs between a50 and c50.
  object.start();
  timers.setTimeout(50, [&] { order.push_back("c50"); });
  timers.setTimeout(20, [&] { order.push_back("d20"); });
  // Fractional delays land on the same whole millisecond.
  timers.setTimeout(19.6, [&] { order.push_back("e20"); });

  runtime.advanceBy(100);

  EXPECT_EQ(order, (std::vector<std::string>{"b20", "d20", "e20", "a50", "timer50", "c50"}));
}

TEST(Timers, SubMillisecondTimeoutRunsAtTheNextTurnNeverInsideTheCall) {
  rt::Runtime runtime;
  auto& timers = runtime.get<rt::Timers>();
  std::vector<std::string> order;

  timers.setTimeout(0.1, [&] { order.push_back("from plain code"); });
  EXPECT_TRUE(order.empty());

  // a and b are both due at 10. The timeout that a sets may not cut in before b, so it runs at 11.
  timers.setTimeout(10, [&] {
    order.push_back("a");
    timers.setTimeout(0.1, [&] { order.push_back("set by a at " + std::to_string(runtime.now())); });
    EXPECT_EQ(order.back(), "a");
  });
  timers.setTimeout(10, [&] { order.push_back("b"); });
  runtime.frameEvents().addEventListener(rt::ev::kEnterFrame, {}, [&](rt::Event&) {
    // The listener hears every frame; this keeps the second of the two frames from adding entries.
    if (runtime.framesRun() != 1) return;
    order.push_back("frame");
    // Runs at 41, in the same millisecond as the frame that set it, while the timeout set inside a
    // timer callback moved on by one.
    timers.setTimeout(0.1, [&] { order.push_back("set by frame at " + std::to_string(runtime.now())); });
    EXPECT_EQ(order.back(), "frame");
  });

  runtime.advanceBy(0);
  runtime.runFrames(2);

  // Made during a turn, it waits for the next one a millisecond later, still
  // before the next frame.
  EXPECT_EQ(order, (std::vector<std::string>{"from plain code", "a", "b", "set by a at 11", "frame",
                                             "set by frame at 41"}));
}

TEST(Timers, TimeoutTiedToAClipNeverRunsOnceTheClipIsGone) {
  rt::Runtime runtime;
  auto& timers = runtime.get<rt::Timers>();
  auto clip = runtime.make<rt::MovieClip>();
  runtime.stage().addChild(clip);
  int timeouts = 0;
  int ticks = 0;
  // The clip is passed as the owner of both timers. They must not keep it alive, or the reset
  // below would not free it.
  const rt::TimerId kept = timers.setTimeout(1000, [&] { ++timeouts; }, clip);
  timers.setInterval(20, [&] { ++ticks; }, clip);
  runtime.advanceBy(100);
  ASSERT_EQ(ticks, 5);

  // The stage and the local pointer each hold the clip, so both have to let go.
  runtime.stage().removeChild(clip.get());
  clip.reset();
  runtime.advanceBy(2000);

  EXPECT_EQ(timeouts, 0);
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(timers.pending(kept));
  EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, IntervalClearedInsideItsOwnCallbackStops) {
  rt::Runtime runtime;
  auto& timers = runtime.get<rt::Timers>();
  int ticks = 0;
  // Captured by reference because the id is known only after setInterval returns. That works since
  // the callback cannot run before then.
  rt::TimerId id = 0;
  id = timers.setInterval(20, [&] {
    if (++ticks == 3) {
      EXPECT_TRUE(timers.clearInterval(id));
    }
  });

  runtime.advanceBy(1000);

  // The clear comes during the tick at 60 and has to win over the interval's own rescheduling.
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timers.pending(id));
  EXPECT_FALSE(timers.clearInterval(id));
}

TEST(Timers, ClearWorksAcrossKindsAndCancelsBeforeDue) {
  rt::Runtime runtime;
  auto& timers = runtime.get<rt::Timers>();
  int runs = 0;
  const rt::TimerId t = timers.setTimeout(100, [&] { ++runs; });
  const rt::TimerId i = timers.setInterval(100, [&] { ++runs; });
  // Timeouts and intervals share their ids, so either clear function takes either kind.
  EXPECT_TRUE(timers.clearInterval(t));
  EXPECT_TRUE(timers.clearTimeout(i));
  // No timer has the id 0, so it can stand for none, as in the test above.
  EXPECT_FALSE(timers.clear(0));
  runtime.advanceBy(500);
  EXPECT_EQ(runs, 0);
}

TEST(Timers, ThrowingCallbackKeepsItsIntervalAndIsLogged) {
  rt::Runtime runtime;
  std::vector<std::string> log;
  runtime.setTraceSink([&](const std::string& line) { log.push_back(line); });
  int ticks = 0;
  runtime.get<rt::Timers>().setInterval(20, [&] {
    ++ticks;
    throw std::runtime_error("boom");
  });
  // Ticks at 20, 40 and 60: the exception is caught and traced, and neither the advance nor the
  // interval ends with it.
  runtime.advanceBy(60);
  EXPECT_EQ(ticks, 3);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("boom"), std::string::npos);
}

TEST(Timers, DelaysThatAreNotNumbersAreRejected) {
  rt::Runtime runtime;
  auto& timers = runtime.get<rt::Timers>();
  EXPECT_THROW(timers.setTimeout(std::nan(""), [] {}), rt::Error);
  EXPECT_THROW(timers.setInterval(INFINITY, [] {}), rt::Error);
  EXPECT_THROW(rt::Timer(runtime, std::nan("")), rt::Error);
  EXPECT_THROW(rt::Timer(runtime, 20, -1), rt::Error);
  // A negative delay is simply overdue; a zero period still lets time move.
  int runs = 0;
  timers.setTimeout(-5, [&] { ++runs; });
  timers.setInterval(0, [&] { ++runs; });
  runtime.advanceBy(10);
  // One run for the overdue timeout and ten for the interval, whose zero period counts as 1 ms and
  // so ticks at 1, 2, ... 10.
  EXPECT_EQ(runs, 1 + 10);
}

// A 20 ms repeating timer of either kind, stalled by the real-time driver
// from 100 ms to 1100 ms: it runs once late, then keeps its beat.
TEST(Timers, LateRepeatingTimersRunOnceAndSkipMissedPeriods) {
  struct Kind {
    const char* name;
    bool object;
  };
  for (const Kind kind : {Kind{"interval", false}, Kind{"Timer", true}}) {
    SCOPED_TRACE(kind.name);
    rt::Runtime runtime;
    std::vector<std::int64_t> at;
    // Made for both kinds but started only for the second; until then it does nothing.
    rt::Timer timer(runtime, 20);
    if (kind.object) {
      timer.addEventListener(rt::ev::kTimer, {}, [&](rt::Event&) { at.push_back(runtime.now()); });
      timer.start();
    } else {
      runtime.get<rt::Timers>().setInterval(20, [&] { at.push_back(runtime.now()); });
    }
    runtime.advanceTo(100);
    ASSERT_EQ(at.size(), 5u);

    runtime.dropLateFrames(1100);
    runtime.advanceTo(1100);

    const std::vector<std::int64_t> after(at.begin() + 5, at.end());
    const std::int64_t late = runtime.now() - 125;  // the runtime keeps three frames of slack
    // The tick due at 120 runs late at 975, and those from 140 to 960 are skipped. The next comes
    // at 980, not 995, because the beat counts from the original start.
    EXPECT_EQ(after, (std::vector<std::int64_t>{late, 980, 1000, 1020, 1040, 1060, 1080, 1100}));
    if (kind.object) {
      // Skipped periods are not counted: 5 ticks before the stall and 8 after it.
      EXPECT_EQ(timer.currentCount(), 13);
    }
  }
}

}  // namespace
