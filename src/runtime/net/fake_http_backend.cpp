/*
 * Records transfers and posts a report only when one of progress(), answer() or fail() is called,
 * each of which picks its target with oldestOpen(). All reports go to the mailbox given to the
 * latest start().
 */
#include "runtime/net/fake_http_backend.h"

#include "runtime/core/error.h"

namespace rt {

void FakeHttpBackend::start(HttpTransferId id, HttpMethod method, const std::string& address,
                            std::shared_ptr<HttpMailbox> mailbox) {
  mailbox_ = std::move(mailbox);
  Transfer t;
  t.id = id;
  t.method = method;
  t.address = address;
  transfers_.push_back(std::move(t));
}

void FakeHttpBackend::cancel(HttpTransferId id) {
  // The entry stays in the list with its flags changed, so a test can still inspect it.
  for (Transfer& t : transfers_)
    if (t.id == id && t.open) {
      t.open = false;
      t.cancelled = true;
    }
}

std::vector<std::string> FakeHttpBackend::open(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const Transfer& t : transfers_)
    if (t.open && t.address.starts_with(prefix)) out.push_back(t.address);
  return out;
}

// An empty prefix matches any open transfer. The reference is good only until the next start(),
// which may move the list.
FakeHttpBackend::Transfer& FakeHttpBackend::oldestOpen(std::string_view prefix) {
  for (Transfer& t : transfers_)
    if (t.open && t.address.starts_with(prefix)) return t;
  throw Error("fake http: no open transfer of " + std::string(prefix));
}

void FakeHttpBackend::progress(std::string_view prefix, std::uint64_t loaded, std::optional<std::uint64_t> total) {
  // This lookup throws when nothing was started, so the mailbox is not touched before start() has
  // set it.
  const Transfer& t = oldestOpen(prefix);
  mailbox_->post(HttpReport::progressOf(t.id, loaded, total));
}

void FakeHttpBackend::answer(std::string_view prefix, std::string body) {
  Transfer& t = oldestOpen(prefix);
  // Closing it lets the next call with the same prefix reach the next oldest transfer.
  t.open = false;
  mailbox_->post(HttpReport::answer(t.id, std::move(body)));
}

void FakeHttpBackend::fail(std::string_view prefix, std::string reason) {
  Transfer& t = oldestOpen(prefix);
  t.open = false;
  mailbox_->post(HttpReport::failure(t.id, std::move(reason)));
}

}  // namespace rt
