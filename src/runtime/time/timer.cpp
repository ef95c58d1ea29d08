/*
 * Runs a repeating timer on at most one scheduler entry at a time, with a nonzero entry_ meaning
 * that it is running. start() books the first tick; tick() clears the entry, counts, books the
 * next tick and then sends the events. The scheduled call captures the raw object, so the
 * destructor has to cancel it.
 */
#include "runtime/time/timer.h"

#include <string>

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/time/delay.h"

namespace rt {

namespace {

int checkedRepeat(int count) {
  if (count < 0) throw Error("Timer: repeat count must be 0 (no end) or more, got " + std::to_string(count));
  return count;
}

}  // namespace

Timer::Timer(Runtime& runtime, double delayMs, int repeatCount)
    : runtime_(runtime), delay_(periodMs(delayMs, "Timer")), repeat_(checkedRepeat(repeatCount)) {}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (running()) return;
  schedule(runtime_.now() + delay_);
}

void Timer::stop() {
  if (!running()) return;
  runtime_.scheduler().cancel(entry_);
  entry_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

// A bad value throws before the old delay is overwritten. The restart uses stop() and not reset(),
// so the count is kept.
void Timer::setDelay(double ms) {
  delay_ = periodMs(ms, "Timer");
  if (!running()) return;
  stop();
  start();
}

void Timer::setRepeatCount(int count) {
  repeat_ = checkedRepeat(count);
  // After 3 ticks, a new count of 2 or 3 stops the timer here, while 0 lets it run on.
  if (repeat_ > 0 && count_ >= repeat_) stop();
}

void Timer::schedule(std::int64_t due) {
  due_ = due;
  entry_ = runtime_.scheduler().schedule(due, [this] { tick(); });
}

void Timer::tick() {
  // This entry has fired, so it is cleared first; on the last tick a listener can then call
  // start() and have it take effect.
  entry_ = 0;
  const int count = ++count_;
  const bool last = repeat_ > 0 && count >= repeat_;
  // Booked before the listeners run, so that stop() in one of them cancels it.
  if (!last) schedule(nextPeriodDue(due_, delay_, runtime_.now()));
  const std::weak_ptr<const int> alive = alive_;
  dispatchEvent(ev::kTimer);
  if (alive.expired() || !last) return;
  // A listener that restarted or reset the timer cancels the completion.
  if (!running() && count_ == count) dispatchEvent(ev::kTimerComplete);
}

// The sink captures the runtime and not the timer, so it stays usable if a listener destroys the
// timer.
EventDispatcher::ErrorSink Timer::errorSink() const {
  Runtime* rt = &runtime_;
  return [rt](const std::string& message) { rt->log(message); };
}

}  // namespace rt
