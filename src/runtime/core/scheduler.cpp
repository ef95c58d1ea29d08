/*
 * Keeps callbacks in a map sorted by due time and then id, with a second map from id to key so
 * that cancel finds an entry directly. Both maps hold the same ids, so an entry is added to or
 * removed from the two together.
 */
#include "runtime/core/scheduler.h"

#include <vector>

namespace rt {

TimerId Scheduler::schedule(std::int64_t dueMs, Callback fn) {
  // In a turn at 100, requests for 40 and for 100 both become 101, past the loop's limit.
  if (turn_ && dueMs <= *turn_) dueMs = *turn_ + 1;
  const TimerId id = next_++;
  queue_.emplace(Key{dueMs, id}, Entry{id, std::move(fn), {}, false});
  index_.emplace(id, Key{dueMs, id});
  return id;
}

TimerId Scheduler::schedule(std::int64_t dueMs, Callback fn, std::weak_ptr<const void> owner) {
  if (turn_ && dueMs <= *turn_) dueMs = *turn_ + 1;
  const TimerId id = next_++;
  queue_.emplace(Key{dueMs, id}, Entry{id, std::move(fn), std::move(owner), true});
  index_.emplace(id, Key{dueMs, id});
  return id;
}

bool Scheduler::cancel(TimerId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return false;
  queue_.erase(it->second);
  index_.erase(it);
  return true;
}

std::optional<std::int64_t> Scheduler::nextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

std::size_t Scheduler::runDue(std::int64_t nowMs, const std::function<void(const Callback&)>& invoke) {
  std::size_t ran = 0;
  // Restores the outer turn's time even if invoke throws, so runDue may be nested.
  struct TurnGuard {
    std::optional<std::int64_t>& turn;
    std::optional<std::int64_t> outer;
    ~TurnGuard() { turn = outer; }
  } guard{turn_, turn_};
  turn_ = nowMs;
  for (;;) {
    auto it = queue_.begin();
    if (it == queue_.end() || it->first.first > nowMs) break;
    // The entry leaves both maps before it runs, so its callback may schedule or cancel freely;
    // cancelling itself returns false.
    Entry entry = std::move(it->second);
    index_.erase(entry.id);
    queue_.erase(it);
    if (entry.owned && entry.owner.expired()) continue;
    ++ran;
    invoke(entry.fn);
  }
  return ran;
}

}  // namespace rt
