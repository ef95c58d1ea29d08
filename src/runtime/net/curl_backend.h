// The real transport: libcurl, one worker thread per transfer. HTTPS only,
// also after redirects; certificates and host names are checked; connect
// and total time, redirects and answer size are limited. A transfer that
// breaks a limit fails with a reason that names it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/net/http_backend.h"

namespace rt {

struct CurlLimits {
  std::int64_t connectTimeoutMs = 10000;
  std::int64_t totalTimeoutMs = 60000;
  std::uint64_t maxBytes = 16u * 1024u * 1024u;
  long maxRedirects = 5;
  // More at once fail at once; the app needs two or three.
  std::size_t maxTransfers = 8;
  // Progress reports come at most this often.
  std::int64_t progressEveryMs = 100;
};

// Whom the backend trusts. Verification stays on whatever is chosen here.
struct CurlTrust {
  // A PEM file of the certificate authorities to trust instead of the
  // system's (a private authority); empty: the system's.
  std::string caFile;
};

class CurlBackend final : public HttpBackend {
 public:
  explicit CurlBackend(CurlLimits limits = {}, CurlTrust trust = {});
  // Cancels what still runs and waits for the workers.
  ~CurlBackend() override;
  CurlBackend(const CurlBackend&) = delete;
  CurlBackend& operator=(const CurlBackend&) = delete;

  void start(HttpTransferId id, HttpMethod method, const std::string& address,
             std::shared_ptr<HttpMailbox> mailbox) override;
  void cancel(HttpTransferId id) override;
  [[nodiscard]] std::string name() const override { return "curl"; }

  [[nodiscard]] const CurlLimits& limits() const { return limits_; }

  struct Worker;

 private:
  void reapFinished();

  CurlLimits limits_;
  CurlTrust trust_;
  bool initialised_ = false;
  std::mutex mutex_;
  std::map<HttpTransferId, std::unique_ptr<Worker>> workers_;
};

}  // namespace rt
