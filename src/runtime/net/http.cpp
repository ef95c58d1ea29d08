/*
 * Passes requests to a backend and runs their handlers later, from polls on the runtime's
 * scheduler. A request gets an id and an entry in the pending map; the backend posts reports to
 * the mailbox, and deliver() matches them to entries by id. That map decides what is alive: once
 * an entry is gone, later reports for its id are dropped. Handles hold only a weak pointer to the
 * shared state, so they may outlive the service. Polling goes on only while requests are pending.
 */
#include "runtime/net/http.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <utility>

#include "runtime/core/runtime.h"
#include "runtime/platform/web_address.h"

namespace rt {

namespace detail {

struct Pending {
  HttpMethod method = HttpMethod::get;
  // The address with credentials masked and odd bytes escaped; trace lines use this form and not
  // the raw address.
  std::string shown;
  HttpProgress progress;
  std::function<void(std::string&&)> done;
  HttpFailure failed;
};

struct HttpState {
  explicit HttpState(Runtime& r) : runtime(r) {}

  Runtime& runtime;
  std::unique_ptr<HttpBackend> backend = std::make_unique<OfflineHttpBackend>();
  std::shared_ptr<HttpMailbox> mailbox = std::make_shared<HttpMailbox>();
  std::map<HttpTransferId, Pending> pending;
  // Starts at 1 because an emptied handle carries id 0. Ids are not reused when the backend
  // changes, so a late report from the old one cannot match a newer request.
  HttpTransferId nextId = 1;
  TimerId poll = 0;
  // Ties the scheduled polls to this state, so none outlives it.
  std::shared_ptr<int> alive = std::make_shared<int>(0);

  // Does nothing for an id that is already over. A refused address can be cancelled before its
  // failure is delivered, so a backend must accept ids it has not seen.
  void cancel(HttpTransferId id) {
    const auto it = pending.find(id);
    if (it == pending.end()) return;
    runtime.trace("http", "cancelled " + it->second.shown);
    pending.erase(it);
    backend->cancel(id);
  }

  // Keeps a single poll scheduled, shared by all pending requests.
  void schedulePoll() {
    if (poll != 0 && runtime.scheduler().pending(poll)) return;
    poll = runtime.scheduler().schedule(
        runtime.now() + Http::kPollMs, [this] { deliver(); }, alive);
  }

  void deliver() {
    // Cleared before any callback runs, so that a callback starting a request can schedule the
    // next poll; the call at the end then finds it and adds no second one.
    poll = 0;
    for (HttpReport& report : mailbox->take()) {
      // Looked up afresh for each report, because the callback of an earlier one may have
      // cancelled this request.
      const auto it = pending.find(report.id);
      if (it == pending.end()) continue;  // cancelled meanwhile
      if (report.kind == HttpReport::Kind::progress) {
        // A copy: the callback may cancel its own request.
        if (HttpProgress progress = it->second.progress)
          runtime.call([&] { progress(report.loaded, report.total); }, "http progress");
        continue;
      }
      // The last report: the request is over before its callback runs, so
      // the callback may start the next one.
      Pending done = std::move(it->second);
      pending.erase(it);
      if (report.kind == HttpReport::Kind::done) {
        runtime.trace("http", "done " + done.shown + " " + std::to_string(report.body.size()));
        if (done.done) runtime.call([&] { done.done(std::move(report.body)); }, "http done");
      } else {
        runtime.trace("http", "failed " + done.shown + ": " + report.reason);
        if (done.failed) runtime.call([&] { done.failed(report.reason); }, "http failed");
      }
    }
    if (!pending.empty()) schedulePoll();
  }

  // A refused address does not reach the backend. Its failure goes through the mailbox instead, so
  // the handler runs from a later poll, as with a network failure, and not before the caller has
  // its handle.
  HttpRequest start(std::weak_ptr<HttpState> self, HttpMethod method, std::string_view address, Pending p) {
    const HttpTransferId id = nextId++;
    p.method = method;
    p.shown = Http::shownAddress(address);
    runtime.trace("http", std::string(method == HttpMethod::probe ? "probe " : "get ") + p.shown);
    pending.emplace(id, std::move(p));
    if (const auto problem = Http::addressProblem(address))
      mailbox->post(HttpReport::failure(id, "refused: " + *problem));
    else
      backend->start(id, method, std::string(address), mailbox);
    schedulePoll();
    return HttpRequest(std::move(self), id);
  }
};

}  // namespace detail

namespace {

// Keeps a trace entry on one line of plain ASCII: a line break becomes \x0a. The backslash is
// escaped too, as \x5c, so that literal text cannot pass for an escape. The buffer holds four
// characters and the terminator.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f || c == '\\') {
      std::array<char, 5> buf{};
      std::snprintf(buf.data(), buf.size(), "\\x%02x", u);
      out += buf.data();
    } else {
      out += c;
    }
  }
  return out;
}

// Matches anywhere in the key, ignoring case, so "ApiKey" counts. Only "sig" has to be the whole
// key, as it would otherwise hide values such as that of "design".
bool looksSecret(std::string_view key) {
  std::string k(key);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 10> kWords{"token", "key",       "secret", "password", "passwd",
                                                           "auth",  "signature", "sig",    "session",  "credential"};
  return std::any_of(kWords.begin(), kWords.end(),
                     [&](std::string_view w) { return w == "sig" ? k == w : k.find(w) != std::string::npos; });
}

// Query values under keys that look like credentials become "***".
std::string redacted(std::string_view address) {
  const auto q = address.find('?');
  if (q == std::string_view::npos) return std::string(address);
  const auto hash = address.find('#', q);
  // Only the part between '?' and '#' is examined; the rest is copied as it is.
  // "?user=7&api_key=abc#top" becomes "?user=7&api_key=***#top".
  const std::string_view query = address.substr(q + 1, hash == std::string_view::npos ? address.npos : hash - q - 1);
  std::string out(address.substr(0, q + 1));
  std::size_t at = 0;
  while (at <= query.size()) {
    const auto amp = query.find('&', at);
    const std::string_view pair = query.substr(at, amp == std::string_view::npos ? query.npos : amp - at);
    const auto eq = pair.find('=');
    if (eq != std::string_view::npos && looksSecret(pair.substr(0, eq)))
      out += std::string(pair.substr(0, eq + 1)) + "***";
    else
      out += pair;
    if (amp == std::string_view::npos) break;
    out += '&';
    at = amp + 1;
  }
  if (hash != std::string_view::npos) out += address.substr(hash);
  return out;
}

}  // namespace

// Leaves the source with no state and id 0, so cancelling it later cannot touch the request that
// moved here.
HttpRequest::HttpRequest(HttpRequest&& other) noexcept
    : state_(std::exchange(other.state_, {})), id_(std::exchange(other.id_, 0)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // A handle that still owns a request cancels it before taking the new one; the self check
    // keeps a self-move from cancelling its own.
    cancel();
    state_ = std::exchange(other.state_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

// False once the final report is being delivered, after a cancel, or when the service is gone.
bool HttpRequest::active() const {
  const auto state = state_.lock();
  return state && state->pending.contains(id_);
}

void HttpRequest::cancel() {
  if (const auto state = state_.lock()) state->cancel(id_);
  state_.reset();
  id_ = 0;
}

Http::Http(Runtime& runtime) : state_(std::make_shared<detail::HttpState>(runtime)) {}

Http::~Http() {
  // No trace here: the runtime may be shutting down.
  for (const auto& [id, p] : state_->pending) state_->backend->cancel(id);
  // Handlers are dropped without being called. The scheduled poll is cancelled as well, since it
  // refers to this state.
  state_->pending.clear();
  if (state_->poll != 0) state_->runtime.scheduler().cancel(state_->poll);
}

// Null selects the offline backend. Pending requests are cancelled on the old backend without
// calling their handlers, and queued reports are thrown away.
void Http::useBackend(std::unique_ptr<HttpBackend> backend) {
  if (!backend) backend = std::make_unique<OfflineHttpBackend>();
  while (!state_->pending.empty()) state_->cancel(state_->pending.begin()->first);
  (void)state_->mailbox->take();
  // Destroys the old backend, which for CurlBackend means waiting for its threads.
  state_->backend = std::move(backend);
}

HttpBackend& Http::backend() { return *state_->backend; }

std::size_t Http::inFlight() const { return state_->pending.size(); }

HttpRequest Http::getText(std::string_view address, HttpTextHandlers handlers) {
  detail::Pending p;
  p.progress = std::move(handlers.progress);
  p.failed = std::move(handlers.failed);
  // An absent handler leaves done empty, which deliver() tests for; wrapping it anyway would call
  // an empty std::function and throw.
  if (handlers.done) p.done = [done = std::move(handlers.done)](std::string&& body) { done(std::move(body)); };
  return state_->start(state_, HttpMethod::get, address, std::move(p));
}

HttpRequest Http::getBytes(std::string_view address, HttpBytesHandlers handlers) {
  detail::Pending p;
  p.progress = std::move(handlers.progress);
  p.failed = std::move(handlers.failed);
  if (handlers.done)
    p.done = [done = std::move(handlers.done)](std::string&& body) {
      std::vector<std::byte> bytes(body.size());
      std::transform(body.begin(), body.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
      done(std::move(bytes));
    };
  return state_->start(state_, HttpMethod::get, address, std::move(p));
}

HttpRequest Http::probe(std::string_view address, HttpProbeHandler handler) {
  detail::Pending p;
  // Both outcomes end in the one handler, so each closure keeps its own copy: true with an empty
  // reason, or false with the failure text.
  if (handler) {
    p.done = [handler](std::string&&) { handler(true, {}); };
    p.failed = [handler](const std::string& reason) { handler(false, reason); };
  }
  return state_->start(state_, HttpMethod::probe, address, std::move(p));
}

// Empty means the address may be fetched. The scheme is lowercased first, so "HTTPS:" passes as
// well.
std::optional<std::string> Http::addressProblem(std::string_view address) {
  if (auto problem = webAddressProblem(address)) return problem;
  std::string scheme(address.substr(0, address.find(':')));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "https") return "not an https address";
  return std::nullopt;
}

std::string Http::shownAddress(std::string_view address) { return printable(redacted(address)); }

}  // namespace rt
