// What the HTTP service asks of a transport: start a transfer of a checked
// address, cancel it, and post what happens to a mailbox. A backend may post
// from any thread; the service empties the mailbox on the main thread and
// runs the requester's callbacks there, never on the backend's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

using HttpTransferId = std::uint64_t;

enum class HttpMethod {
  get,    // the answer's body is wanted
  probe,  // only whether the host answers at all
};

struct HttpReport {
  enum class Kind { progress, done, failed };
  HttpTransferId id = 0;
  Kind kind = Kind::progress;
  std::uint64_t loaded = 0;
  std::optional<std::uint64_t> total;  // none when the server did not say
  std::string body;                    // done: the answer's bytes
  std::string reason;                  // failed: why, for the log

  static HttpReport progressOf(HttpTransferId id, std::uint64_t loaded, std::optional<std::uint64_t> total) {
    HttpReport r;
    r.id = id;
    r.loaded = loaded;
    r.total = total;
    return r;
  }
  static HttpReport answer(HttpTransferId id, std::string body) {
    HttpReport r;
    r.id = id;
    r.kind = Kind::done;
    r.loaded = body.size();
    r.total = body.size();
    r.body = std::move(body);
    return r;
  }
  static HttpReport failure(HttpTransferId id, std::string reason) {
    HttpReport r;
    r.id = id;
    r.kind = Kind::failed;
    r.reason = std::move(reason);
    return r;
  }
};

// A thread-safe first-in first-out queue of reports.
class HttpMailbox {
 public:
  void post(HttpReport report) {
    const std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
  }
  [[nodiscard]] std::vector<HttpReport> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(reports_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<HttpReport> reports_;
};

class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  // Starts a transfer; its progress and its one final report (done or
  // failed) go to mailbox. The address has passed the service's checks.
  virtual void start(HttpTransferId id, HttpMethod method, const std::string& address,
                     std::shared_ptr<HttpMailbox> mailbox) = 0;
  // Stops a transfer the service no longer wants; posting for it after
  // this is harmless, the service drops such reports.
  virtual void cancel(HttpTransferId id) = 0;
  // For the log: "curl", "offline", "fake".
  [[nodiscard]] virtual std::string name() const = 0;
};

// Every request fails at once with a clear reason: the headless runs and
// any run that was not given a network.
class OfflineHttpBackend final : public HttpBackend {
 public:
  static constexpr const char kReason[] = "offline: this run has no network";
  void start(HttpTransferId id, HttpMethod, const std::string&, std::shared_ptr<HttpMailbox> mailbox) override {
    mailbox->post(HttpReport::failure(id, kReason));
  }
  void cancel(HttpTransferId) override {}
  [[nodiscard]] std::string name() const override { return "offline"; }
};

}  // namespace rt
