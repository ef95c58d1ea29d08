/*
 * Runs each transfer on a thread of its own with a libcurl easy handle and posts progress and the
 * outcome to the mailbox. start() clears away finished workers, checks the limits and launches
 * perform(); cancel() only raises a flag, which the transfer's progress callback picks up. The
 * mutex guards the worker map. The limits and trust settings are read by the threads without a
 * lock, so they must not change after construction and must live until the threads are joined,
 * which the destructor sees to.
 */
#include "runtime/net/curl_backend.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace rt {

// Shared by the backend and one thread: the backend sets cancelled and the thread sets finished.
// The thread keeps a plain pointer to this object, so it must be joined before the object goes.
struct CurlBackend::Worker {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::thread thread;
};

namespace {

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};

// What the callbacks of one transfer share with it; worker thread only.
struct TransferContext {
  const CurlLimits* limits = nullptr;
  CurlBackend::Worker* worker = nullptr;
  HttpTransferId id = 0;
  HttpMailbox* mailbox = nullptr;
  std::string body;
  bool tooLarge = false;
  bool reportProgress = true;
  std::uint64_t lastLoaded = 0;
  std::chrono::steady_clock::time_point lastReport{};
};

// The size is tested before appending, so the body stays within the limit even when the server
// announces no length. With a limit of 100 and 90 bytes held, a piece of 20 is refused whole.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<TransferContext*>(user);
  const std::size_t n = size * count;
  if (t.body.size() + n > t.limits->maxBytes) {
    t.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t.body.append(data, n);
  return n;
}

// A non-zero return makes libcurl abort the transfer. Cancellation is noticed here, so it takes
// effect at libcurl's next call and not at once.
int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& t = *static_cast<TransferContext*>(user);
  if (t.worker->cancelled.load()) return 1;
  if (!t.reportProgress || now <= 0) return 0;
  const auto loaded = static_cast<std::uint64_t>(now);
  const auto clock = std::chrono::steady_clock::now();
  // Reports need both a changed count and enough time since the last one. A skipped count is not
  // lost, since the next report carries the running total.
  if (loaded == t.lastLoaded || clock - t.lastReport < std::chrono::milliseconds(t.limits->progressEveryMs)) return 0;
  t.lastLoaded = loaded;
  t.lastReport = clock;
  // libcurl passes 0 while the size is unknown; the total then stays empty.
  std::optional<std::uint64_t> expected;
  if (total > 0) expected = static_cast<std::uint64_t>(total);
  t.mailbox->post(HttpReport::progressOf(t.id, loaded, expected));
  return 0;
}

// Runs on the worker thread and posts at most one final report, and none once cancellation is
// seen. A cancel may still arrive between that check and the post, so the receiver has to ignore
// reports for ids it has dropped.
void perform(const CurlLimits& limits, const CurlTrust& trust, CurlBackend::Worker& worker, HttpTransferId id, HttpMethod method,
             const std::string& address, HttpMailbox& mailbox) {
  auto fail = [&](std::string reason) {
    if (!worker.cancelled.load()) mailbox.post(HttpReport::failure(id, std::move(reason)));
  };
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return fail("libcurl could not start a transfer");
  CURL* h = easy.get();
  TransferContext t;
  t.limits = &limits;
  t.worker = &worker;
  t.id = id;
  t.mailbox = &mailbox;
  t.reportProgress = method == HttpMethod::get;
  char error[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(h, CURLOPT_URL, address.c_str());
  // libcurl keeps the protocols for the first request and for redirects in separate settings, so
  // both are narrowed; otherwise a redirect could leave HTTPS.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!trust.caFile.empty()) {
    curl_easy_setopt(h, CURLOPT_CAINFO, trust.caFile.c_str());
    // Clears the default certificate directory, whose authorities would otherwise be accepted
    // alongside those in the file.
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  }
  // curl_easy_setopt is variadic and reads a long here, so the 64-bit values are converted
  // explicitly.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutMs));
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Keeps libcurl from using signals for timeouts, which would not work with transfers on several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "shapewalk");
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  // libcurl calls the progress function only with this set to 0; without it a cancel would go
  // unnoticed until the transfer ended.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  if (method == HttpMethod::probe) curl_easy_setopt(h, CURLOPT_NOBODY, 1L);

  const CURLcode code = curl_easy_perform(h);
  // An aborted transfer comes back as an error code, and one that finished just before the cancel
  // as a success; neither is reported.
  if (worker.cancelled.load()) return;
  // Comes before the general error case because a refusal by onData() shows up as a plain write
  // error. The second condition covers a size that libcurl itself found too large.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return fail("answer larger than " + std::to_string(limits.maxBytes) + " bytes");
  if (code != CURLE_OK) return fail(error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(code)));
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // A probe asks only whether the host answers; any status is an answer.
  if (method == HttpMethod::get && (status < 200 || status > 299)) return fail("HTTP status " + std::to_string(status));
  mailbox.post(HttpReport::answer(id, std::move(t.body)));
}

}  // namespace

CurlBackend::CurlBackend(CurlLimits limits, CurlTrust trust) : limits_(limits), trust_(std::move(trust)) {
  // A failure is remembered instead of thrown; start() then answers each request with a failure
  // report.
  initialised_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

CurlBackend::~CurlBackend() {
  std::map<HttpTransferId, std::unique_ptr<Worker>> workers;
  {
    const std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // All flags are raised before the first join, so the transfers wind down side by side. Global
  // cleanup comes last, when no thread uses libcurl any more.
  for (auto& [id, w] : workers) w->cancelled = true;
  for (auto& [id, w] : workers)
    if (w->thread.joinable()) w->thread.join();
  if (initialised_) curl_global_cleanup();
}

// Finished workers are moved out under the lock and joined after it is released. The flag is the
// last thing a thread sets, so these joins are short.
void CurlBackend::reapFinished() {
  std::vector<std::unique_ptr<Worker>> done;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->second->finished.load()) {
        done.push_back(std::move(it->second));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& w : done)
    if (w->thread.joinable()) w->thread.join();
}

void CurlBackend::start(HttpTransferId id, HttpMethod method, const std::string& address,
                        std::shared_ptr<HttpMailbox> mailbox) {
  // Done first so that finished workers do not count towards maxTransfers. A cancelled one still
  // counts until its thread has ended.
  reapFinished();
  if (!initialised_) {
    mailbox->post(HttpReport::failure(id, "libcurl could not be initialised"));
    return;
  }
  const std::lock_guard lock(mutex_);
  if (workers_.size() >= limits_.maxTransfers) {
    mailbox->post(HttpReport::failure(id, "more than " + std::to_string(limits_.maxTransfers) + " transfers at once"));
    return;
  }
  auto worker = std::make_unique<Worker>();
  // The pointer stays valid when the unique_ptr moves into the map, as the worker itself does not
  // move. The address is captured by copy because the caller's string may be gone before the
  // thread reads it.
  Worker* w = worker.get();
  const CurlLimits* limits = &limits_;
  const CurlTrust* trust = &trust_;
  w->thread = std::thread([limits, trust, w, id, method, address, mailbox = std::move(mailbox)] {
    perform(*limits, *trust, *w, id, method, address, *mailbox);
    w->finished = true;
  });
  // The id must not be in the map already: the new worker would be dropped with its thread still
  // joinable, which terminates the program.
  workers_.emplace(id, std::move(worker));
}

void CurlBackend::cancel(HttpTransferId id) {
  const std::lock_guard lock(mutex_);
  if (const auto it = workers_.find(id); it != workers_.end()) it->second->cancelled = true;
}

}  // namespace rt
