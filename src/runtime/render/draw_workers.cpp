/*
 * Runs numbered jobs on a pool of threads plus the caller, one batch at a time. run publishes a
 * batch under the mutex and raises generation_ to wake the threads; they and the caller then take
 * indices in work until none are left, and run waits until remaining_ reaches zero.
 */
#include "runtime/render/draw_workers.h"

namespace rt {

DrawWorkers::DrawWorkers(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

DrawWorkers::~DrawWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void DrawWorkers::run(int count, const std::function<void(int)>& job) {
  if (threads_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    remaining_ = count;
    error_ = nullptr;
    ++generation_;
  }
  wake_.notify_all();
  work();
  std::exception_ptr error;
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return remaining_ == 0; });
    job_ = nullptr;
    error = error_;
  }
  if (error) std::rethrow_exception(error);
}

void DrawWorkers::work() {
  for (;;) {
    int index;
    const std::function<void(int)>* job;
    {
      std::lock_guard lock(mutex_);
      // A thread that wakes late finds the indices used up or the job cleared, and goes back to
      // waiting.
      if (!job_ || next_ >= count_) return;
      index = next_++;
      job = job_;
    }
    try {
      (*job)(index);
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!error_) error_ = std::current_exception();
    }
    // Counted after a failed job too, or run would wait forever.
    std::lock_guard lock(mutex_);
    if (--remaining_ == 0) done_.notify_all();
  }
}

void DrawWorkers::loop() {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    work();
  }
}

}  // namespace rt
