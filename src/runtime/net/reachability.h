// Watches whether an address can be reached: probes it through the HTTP
// service as soon as it starts, and again kRecheckMs after every answer,
// until it is stopped. Each answer is reported; destroying the monitor
// stops it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/scheduler.h"
#include "runtime/net/http.h"

namespace rt {

class Runtime;

class Reachability {
 public:
  static constexpr std::int64_t kRecheckMs = 10000;
  using Report = std::function<void(bool reachable)>;

  Reachability(Runtime& runtime, std::string address, Report report);
  ~Reachability() { stop(); }
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  void start();
  void stop();
  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] const std::string& address() const { return address_; }

 private:
  void check();
  void answered(bool reachable);

  Runtime& runtime_;
  std::string address_;
  Report report_;
  bool running_ = false;
  HttpRequest probe_;
  TimerId recheck_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
