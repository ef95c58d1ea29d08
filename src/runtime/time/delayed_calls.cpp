#include "runtime/time/delayed_calls.h"

#include <algorithm>

#include "runtime/core/runtime.h"
#include "runtime/time/delay.h"

namespace rt {

namespace {

// Due times come from seconds as doubles; this keeps 0.3 s from missing
// the frame at 300 ms by a rounding error.
constexpr double kDueSlackMs = 1e-6;

bool isNoKey(const ListenerKey& key) { return key.owner == nullptr && key.tagType == nullptr; }

}  // namespace

DelayedCallId DelayedCalls::add(double dueMs, Callback fn, ListenerKey key, std::weak_ptr<const void> owner) {
  const DelayedCallId id = next_++;
  const bool owned = hasOwner(owner);
  entries_.push_back(Entry{id, dueMs, std::move(fn), key, std::move(owner), owned});
  ++live_;
  return id;
}

std::size_t DelayedCalls::kill(const ListenerKey& key) {
  if (isNoKey(key)) return 0;
  std::size_t n = 0;
  for (auto& e : entries_)
    if (!e.done && e.key == key) {
      e.done = true;
      ++n;
    }
  live_ -= n;
  return n;
}

bool DelayedCalls::kill(DelayedCallId id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, DelayedCallId v) { return e.id < v; });
  if (it == entries_.end() || it->id != id || it->done) return false;
  it->done = true;
  --live_;
  return true;
}

bool DelayedCalls::pending(DelayedCallId id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, DelayedCallId v) { return e.id < v; });
  return it != entries_.end() && it->id == id && !it->done;
}

std::size_t DelayedCalls::size() const { return live_; }

void DelayedCalls::run(Runtime& runtime, double nowMs) {
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].done && entries_[i].dueMs <= nowMs + kDueSlackMs) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) { return entries_[a].dueMs < entries_[b].dueMs; });
  for (const std::size_t i : due) {
    // Calls run earlier in this pass may have killed it, or added entries
    // (which can move the vector), so it is looked at afresh.
    Entry& e = entries_[i];
    if (e.done) continue;
    e.done = true;
    --live_;
    const std::shared_ptr<const void> owner = e.owner.lock();
    if (e.owned && !owner) continue;
    const Callback fn = std::move(e.fn);
    if (fn) runtime.call(fn, "delayed call");
  }
  std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

}  // namespace rt
