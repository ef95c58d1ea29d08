// One-shot timeouts and repeating intervals by id, on the runtime's
// scheduler. Entries due at the same millisecond run in the order they were
// scheduled (an interval's next tick is scheduled when the previous one
// runs). A timer tied to an owner is dropped, unrun, once the owner is gone.
// A late interval runs once and then keeps to its nominal beat: the periods
// it missed are skipped, never made up in a burst.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "runtime/core/scheduler.h"

namespace rt {

class Runtime;

class Timers {
 public:
  using Callback = std::function<void()>;
  // Any object held by a shared_ptr (a clip, a puzzle); empty means none.
  using Owner = std::weak_ptr<const void>;

  explicit Timers(Runtime& runtime);
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Delays in milliseconds, rounded to whole ones; anything under half a
  // millisecond (0.1) runs at the next timer turn, never inside this call.
  // Ids are never 0, so 0 can stand for "no timer".
  TimerId setTimeout(double ms, Callback fn, Owner owner = {});
  // Periods under 1 ms count as 1 ms.
  TimerId setInterval(double ms, Callback fn, Owner owner = {});
  // Timeouts and intervals share one id space, so either call clears
  // either kind. Clearing an interval inside its own callback stops it.
  // Returns false for an unknown or finished id.
  bool clearTimeout(TimerId id) { return clear(id); }
  bool clearInterval(TimerId id) { return clear(id); }
  bool clear(TimerId id);

  // False once the timer ran for the last time, was cleared or lost its owner.
  [[nodiscard]] bool pending(TimerId id) const;
  // Timers held; those whose owner is gone count until their due time.
  [[nodiscard]] std::size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    // Shared so that a callback that clears its own timer keeps running.
    std::shared_ptr<const Callback> fn;
    Owner owner;
    bool owned = false;
    std::int64_t due = 0;     // nominal due time
    std::int64_t period = 0;  // 0 for a timeout
    TimerId entry = 0;        // the scheduler's entry
  };

  TimerId add(std::int64_t delay, std::int64_t period, Callback fn, Owner owner);
  TimerId scheduleEntry(TimerId id, std::int64_t due);
  void fire(TimerId id);

  Runtime& runtime_;
  std::unordered_map<TimerId, Slot> slots_;
  TimerId next_ = 1;
};

}  // namespace rt
