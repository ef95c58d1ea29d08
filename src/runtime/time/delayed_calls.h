// Calls run on the first displayed frame at or after their due time, in due
// order (equal times in the order they were made). A call made while the
// frame's calls run waits for the next frame. Each can carry a key, so that
// every call of one function on one object is cancelled together, and an
// owner, after whose end it is dropped unrun.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/event.h"

namespace rt {

class Runtime;

using DelayedCallId = std::uint64_t;

class DelayedCalls {
 public:
  using Callback = std::function<void()>;

  DelayedCallId add(double dueMs, Callback fn, ListenerKey key, std::weak_ptr<const void> owner);
  // A key without owner and tag (the default) matches nothing.
  std::size_t kill(const ListenerKey& key);
  bool kill(DelayedCallId id);
  [[nodiscard]] bool pending(DelayedCallId id) const;
  [[nodiscard]] std::size_t size() const;

  // Runs, through runtime.call, the calls due at `nowMs` that existed when
  // the pass began.
  void run(Runtime& runtime, double nowMs);

 private:
  struct Entry {
    DelayedCallId id;
    double dueMs;
    Callback fn;
    ListenerKey key;
    std::weak_ptr<const void> owner;
    bool owned;
    bool done = false;
  };
  // In creation order; due order is found per pass.
  std::vector<Entry> entries_;
  DelayedCallId next_ = 1;
  std::size_t live_ = 0;
};

}  // namespace rt
