// The app's HTTPS client: asynchronous GETs whose answer comes as text or as
// bytes, with progress reports, and a probe that only asks whether a host
// answers. Everything a requester hears (progress, the answer, a failure)
// runs on the main thread between frames, through the scheduler and
// Runtime::call, whatever thread the backend works on.
//
// Only https addresses that pass webAddressProblem() are requested; any
// other fails (asynchronously, like a network failure) with the reason.
// Each request writes trace lines of kind "http": "get ADDRESS" or
// "probe ADDRESS" when it starts, then "done ADDRESS BYTES",
// "failed ADDRESS: REASON" or "cancelled ADDRESS". Values of query keys that
// look like credentials are written as "***", and control characters as
// \xNN.
//
// The backend is the runtime's choice: offline (every request fails) until
// the app installs another, so that nothing reaches the network unasked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/http_backend.h"

namespace rt {

class Runtime;

using HttpProgress = std::function<void(std::uint64_t loaded, std::optional<std::uint64_t> total)>;
using HttpFailure = std::function<void(const std::string& reason)>;

struct HttpTextHandlers {
  HttpProgress progress = {};
  std::function<void(std::string text)> done = {};
  HttpFailure failed = {};
};

struct HttpBytesHandlers {
  HttpProgress progress = {};
  std::function<void(std::vector<std::byte> bytes)> done = {};
  HttpFailure failed = {};
};

// reachable false comes with the reason.
using HttpProbeHandler = std::function<void(bool reachable, const std::string& reason)>;

namespace detail {
struct HttpState;
}

// A request in flight. Destroying it, or cancel(), cancels the request: no
// callback of it runs afterwards. A default-made one holds nothing.
class HttpRequest {
 public:
  HttpRequest() = default;
  HttpRequest(std::weak_ptr<detail::HttpState> state, HttpTransferId id) : state_(std::move(state)), id_(id) {}
  ~HttpRequest() { cancel(); }
  HttpRequest(HttpRequest&& other) noexcept;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Until its last callback has run.
  [[nodiscard]] bool active() const;
  void cancel();

 private:
  std::weak_ptr<detail::HttpState> state_;
  HttpTransferId id_ = 0;
};

class Http {
 public:
  // How often the main thread looks for reports while requests are in flight.
  static constexpr std::int64_t kPollMs = 10;

  explicit Http(Runtime& runtime);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Requests in flight are cancelled with the backend they ran on.
  void useBackend(std::unique_ptr<HttpBackend> backend);
  [[nodiscard]] HttpBackend& backend();

  [[nodiscard]] HttpRequest getText(std::string_view address, HttpTextHandlers handlers);
  [[nodiscard]] HttpRequest getBytes(std::string_view address, HttpBytesHandlers handlers);
  // Reachable when the host gives any HTTP answer at all.
  [[nodiscard]] HttpRequest probe(std::string_view address, HttpProbeHandler handler);

  // None when the service would request the address, else why not.
  [[nodiscard]] static std::optional<std::string> addressProblem(std::string_view address);
  // The address as the trace shows it.
  [[nodiscard]] static std::string shownAddress(std::string_view address);

  [[nodiscard]] std::size_t inFlight() const;

 private:
  std::shared_ptr<detail::HttpState> state_;
};

}  // namespace rt
