// The one ordered queue of everything that is due at a time: timers,
// timeouts, sound completions, I/O completions. Entries due at the same
// millisecond run in the order they were made. An entry tied to an owner is
// dropped once the owner is gone. An entry made during a turn and due by
// then waits for the next millisecond, so a callback that keeps scheduling
// itself "now" cannot hold the clock still.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace rt {

using TimerId = std::uint64_t;

class Scheduler {
 public:
  using Callback = std::function<void()>;

  TimerId schedule(std::int64_t dueMs, Callback fn);
  TimerId schedule(std::int64_t dueMs, Callback fn, std::weak_ptr<const void> owner);
  bool cancel(TimerId id);
  bool pending(TimerId id) const { return index_.contains(id); }
  std::optional<std::int64_t> nextDue() const;
  std::size_t size() const { return queue_.size(); }

  // Runs, through invoke, every entry due at or before nowMs that existed
  // when the call began; entries made meanwhile wait for the next turn.
  // Returns how many ran.
  std::size_t runDue(std::int64_t nowMs, const std::function<void(const Callback&)>& invoke);

 private:
  struct Entry {
    TimerId id;
    Callback fn;
    std::weak_ptr<const void> owner;
    bool owned = false;
  };
  using Key = std::pair<std::int64_t, TimerId>;  // due, creation order
  std::map<Key, Entry> queue_;
  std::unordered_map<TimerId, Key> index_;
  TimerId next_ = 1;
  std::optional<std::int64_t> turn_;  // the time of the turn being run
};

}  // namespace rt
