// A scripted backend for tests: it records every transfer and answers,
// fails or reports progress only when the test says so. Reports reach the
// requester at the service's next poll (Http::kPollMs later).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/http_backend.h"

namespace rt {

class FakeHttpBackend final : public HttpBackend {
 public:
  struct Transfer {
    HttpTransferId id = 0;
    HttpMethod method = HttpMethod::get;
    std::string address;
    bool open = true;  // no final report yet and not cancelled
    bool cancelled = false;
  };

  void start(HttpTransferId id, HttpMethod method, const std::string& address,
             std::shared_ptr<HttpMailbox> mailbox) override;
  void cancel(HttpTransferId id) override;
  [[nodiscard]] std::string name() const override { return "fake"; }

  // Every transfer started, oldest first.
  [[nodiscard]] const std::vector<Transfer>& transfers() const { return transfers_; }
  // Addresses of the open transfers that begin with prefix, oldest first.
  [[nodiscard]] std::vector<std::string> open(std::string_view prefix = {}) const;

  // Act on the oldest open transfer whose address begins with prefix;
  // throw rt::Error when there is none.
  void progress(std::string_view prefix, std::uint64_t loaded, std::optional<std::uint64_t> total);
  void answer(std::string_view prefix, std::string body);
  void fail(std::string_view prefix, std::string reason);

 private:
  Transfer& oldestOpen(std::string_view prefix);

  std::shared_ptr<HttpMailbox> mailbox_;
  std::vector<Transfer> transfers_;
};

}  // namespace rt
