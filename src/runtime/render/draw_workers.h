// A few threads that draw the pieces of one frame together with the caller.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class DrawWorkers {
 public:
  explicit DrawWorkers(int threads);
  ~DrawWorkers();
  DrawWorkers(const DrawWorkers&) = delete;
  DrawWorkers& operator=(const DrawWorkers&) = delete;

  // Runs job(0) .. job(count - 1) on the workers and the calling thread and
  // returns when all have finished; rethrows the first exception of a job.
  void run(int count, const std::function<void(int)>& job);

 private:
  void loop();
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int remaining_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;
  std::vector<std::thread> threads_;
};

}  // namespace rt
