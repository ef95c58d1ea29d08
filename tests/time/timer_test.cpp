/*
 * Checks the Timer object: ticks, completion, stop, reset, restart, destruction and changes made
 * while it runs. Listeners note each event with the virtual time, and the tests move the clock
 * with advanceBy and compare the notes. The completion event follows the last tick within the same
 * millisecond, so what a tick listener does to the timer decides whether it is still sent.
 */
#include "runtime/time/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/runtime.h"

namespace {

struct Recorder {
  std::vector<std::string> events;
  void onTick(rt::Event& e) { events.push_back(e.type); }
};

// The listeners keep references to out and runtime, so both must outlive the timer; the tests
// declare them before it.
void record(rt::Timer& timer, std::vector<std::string>& out, rt::Runtime& runtime) {
  for (const char* type : {rt::ev::kTimer, rt::ev::kTimerComplete})
    timer.addEventListener(type, {}, [&out, &runtime, type](rt::Event&) {
      out.push_back(std::string(type) + "@" + std::to_string(runtime.now()));
    });
}

TEST(Timer, CountsTicksAndCompletesAfterTheLast) {
  rt::Runtime runtime;
  std::vector<std::string> events;
  rt::Timer timer(runtime, 20, 3);
  record(timer, events, runtime);
  timer.start();
  EXPECT_TRUE(timer.running());

  // Far more than the 60 ms needed, so a tick too many would show up in the list.
  runtime.advanceBy(200);

  EXPECT_EQ(events, (std::vector<std::string>{"timer@20", "timer@40", "timer@60", "timerComplete@60"}));
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(timer.currentCount(), 3);
}

TEST(Timer, StopKeepsTheCountStartCountsAFullDelayResetStartsOver) {
  rt::Runtime runtime;
  std::vector<std::string> events;
  rt::Timer timer(runtime, 100, 2);
  record(timer, events, runtime);
  timer.start();
  runtime.advanceBy(150);
  timer.stop();
  // The 50 ms already waited since the tick at 100 are lost: the restart at 1150 ticks at 1250,
  // not 1200. The kept count of 1 makes that tick the second and last.
  runtime.advanceBy(1000);
  ASSERT_EQ(timer.currentCount(), 1);

  timer.start();  // at 1150
  runtime.advanceBy(1000);
  EXPECT_EQ(events, (std::vector<std::string>{"timer@100", "timer@1250", "timerComplete@1250"}));

  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  timer.start();
  // The reset came at 2150. With the count back at 0 this tick is the first of two, so no
  // completion follows it.
  runtime.advanceBy(100);
  EXPECT_EQ(events.back(), "timer@2250");
}

TEST(Timer, ListenersThatStopResetOrRestartOnTheLastTickCancelTheCompletion) {
  struct Case {
    const char* name;
    void (*act)(rt::Timer&);
    bool completes;
  };
  // A stop on the last tick leaves the count at its limit and the completion still comes; reset
  // and start begin a new round, which has not completed.
  const Case cases[] = {
      {"nothing", [](rt::Timer&) {}, true},
      {"stop", [](rt::Timer& t) { t.stop(); }, true},
      {"reset", [](rt::Timer& t) { t.reset(); }, false},
      {"start", [](rt::Timer& t) { t.start(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Runtime runtime;
    rt::Timer timer(runtime, 20, 1);
    bool completed = false;
    timer.addEventListener(rt::ev::kTimer, {}, [&](rt::Event&) { c.act(timer); });
    timer.addEventListener(rt::ev::kTimerComplete, {}, [&](rt::Event&) { completed = true; });
    timer.start();
    // Long enough for the tick at 20 but not for one at 40, so a restarted timer cannot complete
    // within the test.
    runtime.advanceBy(30);
    EXPECT_EQ(completed, c.completes);
  }
}

TEST(Timer, DestroyedTimerNeverFiresEvenFromItsOwnListener) {
  rt::Runtime runtime;
  int ticks = 0;
  auto gone = std::make_unique<rt::Timer>(runtime, 20);
  gone->addEventListener(rt::ev::kTimer, {}, [&](rt::Event&) { ++ticks; });
  gone->start();
  // Destroyed while its first tick is still pending, so it must add nothing to ticks.
  gone.reset();

  auto self = std::make_unique<rt::Timer>(runtime, 20, 1);
  bool completed = false;
  self->addEventListener(rt::ev::kTimer, {}, [&](rt::Event&) {
    ++ticks;
    // Destroys the timer in the middle of its own dispatch. It was also the last tick, so a
    // completion would be next if the timer did not notice.
    self.reset();
  });
  self->addEventListener(rt::ev::kTimerComplete, {}, [&](rt::Event&) { completed = true; });
  self->start();

  runtime.advanceBy(200);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(completed);
  // Neither timer may leave an entry behind in the scheduler.
  EXPECT_EQ(runtime.scheduler().size(), 0u);
}

TEST(Timer, ListenerWhoseObjectIsGoneHarmsNothing) {
  rt::Runtime runtime;
  // A repeat count of 0 sets no limit.
  rt::Timer timer(runtime, 20, 0);
  auto recorder = std::make_shared<Recorder>();
  timer.listen(rt::ev::kTimer, recorder, &Recorder::onTick);
  timer.start();
  runtime.advanceBy(40);
  ASSERT_EQ(recorder->events.size(), 2u);

  recorder.reset();
  runtime.advanceBy(100);
  // Ticks at 20, 40, ... 140 make 7: the timer goes on counting although its listener's object
  // went after the second.
  EXPECT_EQ(timer.currentCount(), 7);
}

TEST(Timer, ChangesWhileRunning) {
  rt::Runtime runtime;
  std::vector<std::string> events;
  rt::Timer timer(runtime, 100, 0);
  record(timer, events, runtime);
  timer.start();
  runtime.advanceBy(150);
  timer.setDelay(30);  // a full new delay from 150
  runtime.advanceBy(30);
  timer.setRepeatCount(2);  // reached: stops without completing
  runtime.advanceBy(500);
  EXPECT_EQ(events, (std::vector<std::string>{"timer@100", "timer@180"}));
  EXPECT_FALSE(timer.running());
}

}  // namespace
