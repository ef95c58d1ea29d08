// A repeating timer object: sends "timer" every `delay` milliseconds and,
// when it has a repeat count, "timerComplete" after the last tick. A repeat
// count of 1 makes a one-shot timer; 0 repeats without end. A late tick
// runs once and the timer keeps to its nominal beat (missed ticks are
// skipped). Destroying the timer cancels it, also from inside one of its
// own listeners. A Timer must not outlive its runtime.
#pragma once

#include <memory>

#include "runtime/core/event.h"
#include "runtime/core/scheduler.h"

namespace rt {

class Runtime;

namespace ev {
inline constexpr const char kTimer[] = "timer";
inline constexpr const char kTimerComplete[] = "timerComplete";
}  // namespace ev

class Timer : public EventDispatcher {
 public:
  // Throws rt::Error for a delay that is not a finite number or a negative
  // repeat count. Delays are rounded to whole milliseconds, at least 1.
  Timer(Runtime& runtime, double delayMs, int repeatCount = 0);
  ~Timer() override;

  // Starts counting a full delay from now; does nothing while running.
  void start();
  // Keeps the count, so start() goes on from it.
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  [[nodiscard]] bool running() const { return entry_ != 0; }
  [[nodiscard]] int currentCount() const { return count_; }
  [[nodiscard]] int repeatCount() const { return repeat_; }
  [[nodiscard]] std::int64_t delay() const { return delay_; }
  // While running, the next tick comes a full new delay from now.
  void setDelay(double ms);
  // A count already reached stops the timer without "timerComplete".
  void setRepeatCount(int count);

 protected:
  ErrorSink errorSink() const override;

 private:
  void schedule(std::int64_t due);
  void tick();

  Runtime& runtime_;
  std::int64_t delay_;
  int repeat_;
  int count_ = 0;
  std::int64_t due_ = 0;
  TimerId entry_ = 0;
  // Lets tick() notice that a listener destroyed the timer.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace rt
