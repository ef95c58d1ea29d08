/*
 * Keeps one slot per timer id and has the scheduler call fire() with that id. The caller's id is
 * separate from the scheduler's: an interval keeps its id while its slot gets a new entry at each
 * booking. fire() looks the slot up, drops it if the owner is gone, and otherwise rebooks or
 * erases it before running the callback. Entries capture this object, so the destructor cancels
 * them.
 */
#include "runtime/time/timers.h"

#include "runtime/core/runtime.h"
#include "runtime/time/delay.h"

namespace rt {

Timers::Timers(Runtime& runtime) : runtime_(runtime) {}

Timers::~Timers() {
  for (auto& [id, slot] : slots_) runtime_.scheduler().cancel(slot.entry);
}

TimerId Timers::setTimeout(double ms, Callback fn, Owner owner) {
  return add(delayMs(ms, "setTimeout"), 0, std::move(fn), std::move(owner));
}

TimerId Timers::setInterval(double ms, Callback fn, Owner owner) {
  const std::int64_t period = periodMs(ms, "setInterval");
  return add(period, period, std::move(fn), std::move(owner));
}

TimerId Timers::add(std::int64_t delay, std::int64_t period, Callback fn, Owner owner) {
  const TimerId id = next_++;
  Slot slot;
  slot.fn = std::make_shared<const Callback>(std::move(fn));
  // Has to be read before the move on the next line, which leaves the parameter empty.
  slot.owned = hasOwner(owner);
  slot.owner = std::move(owner);
  slot.due = runtime_.now() + delay;
  slot.period = period;
  slot.entry = scheduleEntry(id, slot.due);
  slots_.emplace(id, std::move(slot));
  return id;
}

TimerId Timers::scheduleEntry(TimerId id, std::int64_t due) {
  return runtime_.scheduler().schedule(due, [this, id] { fire(id); });
}

bool Timers::clear(TimerId id) {
  auto it = slots_.find(id);
  if (it == slots_.end()) return false;
  runtime_.scheduler().cancel(it->second.entry);
  slots_.erase(it);
  return true;
}

// A slot whose owner is gone stays in the map until fire() erases it, so finding the id is not
// enough.
bool Timers::pending(TimerId id) const {
  auto it = slots_.find(id);
  return it != slots_.end() && !(it->second.owned && it->second.owner.expired());
}

void Timers::fire(TimerId id) {
  auto it = slots_.find(id);
  if (it == slots_.end()) return;
  Slot& slot = it->second;
  // Held for the call, so the owner cannot vanish halfway through it.
  const std::shared_ptr<const void> owner = slot.owner.lock();
  if (slot.owned && !owner) {
    slots_.erase(it);
    return;
  }
  // A timeout's slot is erased before the call, so this copy is what keeps its function alive
  // while it runs.
  const std::shared_ptr<const Callback> fn = slot.fn;
  // The next tick is booked first: a callback that throws keeps its
  // interval, and one that clears itself cancels the booking.
  if (slot.period > 0) {
    // Counted from the nominal time: an interval of 100 due at 300 but run at 350 is next due at
    // 400, not 450.
    slot.due = nextPeriodDue(slot.due, slot.period, runtime_.now());
    slot.entry = scheduleEntry(id, slot.due);
  } else {
    // Erased before the call, so pending() is already false for this id inside the callback.
    slots_.erase(it);
  }
  if (*fn) (*fn)();
}

}  // namespace rt
