// The HTTP service on scripted backends: what a requester hears, when and on
// which thread, what the trace says, and what is never requested.
#include "runtime/net/http.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/core/runtime.h"
#include "runtime/net/fake_http_backend.h"
#include "runtime/net/reachability.h"
#include "support/trace_lines.h"

namespace {

using Strings = std::vector<std::string>;

// `lines` is declared before `rt`, so it is destroyed after the runtime whose trace sink writes to
// it. `fake` only borrows the backend that the service owns, so it must not be used once a test
// has installed another backend.
struct HttpTest : ::testing::Test {
  HttpTest() {
    rt.setTraceSink([this](const std::string& l) { lines.push_back(l); });
    auto backend = std::make_unique<rt::FakeHttpBackend>();
    fake = backend.get();
    http().useBackend(std::move(backend));
  }
  rt::Http& http() { return rt.get<rt::Http>(); }
  Strings httpTrace() const { return testsupport::traced(lines, {"http"}); }
  Strings lines;
  rt::Runtime rt;
  rt::FakeHttpBackend* fake = nullptr;
};

TEST_F(HttpTest, ProgressAndTheAnswerArriveBetweenFramesInOrder) {
  Strings heard;
  auto request = http().getText(
      "https://cdn.example/a.json",
      {.progress =
           [&](std::uint64_t n, std::optional<std::uint64_t> total) {
             heard.push_back("progress " + std::to_string(n) + "/" + (total ? std::to_string(*total) : "?"));
           },
       .done = [&](std::string text) { heard.push_back("done " + text); },
       .failed = [&](const std::string& r) { heard.push_back("failed " + r); }});
  EXPECT_TRUE(request.active());
  // The start of the address is enough for the fake to find the transfer to a.json.
  fake->progress("https://cdn.example/", 3, std::nullopt);
  fake->progress("https://cdn.example/", 6, 10);
  fake->answer("https://cdn.example/", "{\"a\":1}");
  EXPECT_TRUE(heard.empty()) << "nothing is heard inside the backend's call";
  // One poll interval empties the mailbox, and all three reports are heard in the order they were
  // posted.
  rt.advanceBy(rt::Http::kPollMs);
  EXPECT_EQ(heard, (Strings{"progress 3/?", "progress 6/10", "done {\"a\":1}"}));
  EXPECT_FALSE(request.active());
  // The 7 is the length of the body {"a":1}, and @10 is the poll that delivered it, not the moment
  // the backend answered.
  EXPECT_EQ(httpTrace(),
            (Strings{"http get https://cdn.example/a.json @0", "http done https://cdn.example/a.json 7 @10"}));
}

TEST_F(HttpTest, BytesComeAsTheyWereSentAndFailuresWithTheirReason) {
  std::vector<std::byte> bytes;
  std::string reason;
  // Both handles have to be kept in variables, since a request whose handle goes away is
  // cancelled.
  auto a = http().getBytes("https://cdn.example/b.bin", {.done = [&](std::vector<std::byte> b) { bytes = b; }});
  auto b = http().getText("https://cdn.example/c.txt", {.failed = [&](const std::string& r) { reason = r; }});
  // The length is given explicitly because the text begins with a zero byte; read as a C string it
  // would be empty.
  fake->answer("https://cdn.example/b.bin", std::string("\0\xff", 2));
  fake->fail("https://cdn.example/c.txt", "timed out");
  rt.advanceBy(rt::Http::kPollMs);
  EXPECT_EQ(bytes, (std::vector<std::byte>{std::byte{0}, std::byte{0xff}}));
  EXPECT_EQ(reason, "timed out");
  EXPECT_EQ(httpTrace().back(), "http failed https://cdn.example/c.txt: timed out @10");
}

TEST_F(HttpTest, OnlyCheckedHttpsAddressesReachTheBackend) {
  const Strings refused{"http://cdn.example/a",    "file:///etc/passwd", "https://user@cdn.example/",
                        "https://cdn.example/a b", "ftp://cdn.example/", "",
                        "https://cdn.example/\x01"};
  Strings reasons;
  // Holds the handles until the poll; a discarded one would cancel its request before the refusal
  // was heard.
  std::vector<rt::HttpRequest> requests;
  for (const auto& address : refused)
    requests.push_back(http().getText(address, {.failed = [&](const std::string& r) { reasons.push_back(r); }}));
  EXPECT_TRUE(fake->transfers().empty());
  EXPECT_TRUE(reasons.empty()) << "a refusal arrives like any failure, later";
  rt.advanceBy(rt::Http::kPollMs);
  ASSERT_EQ(reasons.size(), refused.size());
  for (const auto& r : reasons) EXPECT_TRUE(r.starts_with("refused: ")) << r;
  EXPECT_EQ(reasons[0], "refused: not an https address");
  // The last refused address contains the byte 0x01, so tracing it unchanged would show up here.
  for (const auto& l : lines)
    EXPECT_EQ(l.find('\x01'), std::string::npos) << "control characters never reach the trace";
}

TEST_F(HttpTest, ARequestCancelledOrDroppedIsNeverHeardFromAgain) {
  int calls = 0;
  {
    // The handle dies at the closing brace, which cancels the transfer at once. That is why the
    // cancellation is the second trace line, ahead of the request for /2.
    auto dropped = http().getText("https://cdn.example/1", {.done = [&](std::string) { ++calls; }});
  }
  auto cancelled = http().getText("https://cdn.example/2", {.failed = [&](const std::string&) { ++calls; }});
  fake->progress("https://cdn.example/2", 1, 2);
  // Cancelling does not count as a failure, so the `failed` handler stays silent too.
  cancelled.cancel();
  rt.advanceBy(100);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(fake->transfers().size(), 2u);
  EXPECT_TRUE(fake->transfers()[0].cancelled);
  EXPECT_TRUE(fake->transfers()[1].cancelled);
  EXPECT_EQ(httpTrace()[1], "http cancelled https://cdn.example/1 @0");
  EXPECT_EQ(http().inFlight(), 0u);
}

TEST_F(HttpTest, CredentialsInTheQueryAreNotTraced) {
  // Just the values of token, api_key and sig are masked; the names, the harmless id and the
  // fragment stay readable. In the second address app_id and _cache show that nothing else is
  // masked by mistake.
  EXPECT_EQ(rt::Http::shownAddress("https://a.example/x?id=7&token=abc&api_key=k&sig=s#top"),
            "https://a.example/x?id=7&token=***&api_key=***&sig=***#top");
  EXPECT_EQ(rt::Http::shownAddress("https://a.example/x?version=2&app_id=com.x&_cache=0.5"),
            "https://a.example/x?version=2&app_id=com.x&_cache=0.5");
}

// Posts from a thread of its own, as the real backend does.
struct ThreadedBackend : rt::HttpBackend {
  // Joining here keeps a worker from outliving the backend; destroying a thread that is still
  // joinable would end the program.
  ~ThreadedBackend() override {
    for (auto& t : threads) t.join();
  }
  void start(rt::HttpTransferId id, rt::HttpMethod, const std::string&, std::shared_ptr<rt::HttpMailbox> box) override {
    // The id and the shared mailbox are captured by value, so the worker depends on neither the
    // caller's arguments nor the backend.
    threads.emplace_back([id, box] { box->post(rt::HttpReport::answer(id, "hi")); });
  }
  void cancel(rt::HttpTransferId) override {}
  std::string name() const override { return "threaded"; }
  std::vector<std::thread> threads;
};

TEST_F(HttpTest, AnswersPostedFromAWorkerRunOnTheMainThread) {
  http().useBackend(std::make_unique<ThreadedBackend>());
  std::thread::id heardOn;
  auto request =
      http().getText("https://cdn.example/t", {.done = [&](std::string) { heardOn = std::this_thread::get_id(); }});
  // The sleep gives the worker real time to post, and the advance moves the simulated clock so
  // that the mailbox is polled. If no answer comes, `heardOn` keeps its default, which equals no
  // running thread, and the check fails.
  for (int i = 0; i < 500 && request.active(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rt.advanceBy(rt::Http::kPollMs);
  }
  EXPECT_EQ(heardOn, std::this_thread::get_id());
}

TEST_F(HttpTest, OfflineEveryRequestFailsWithAClearReason) {
  // The fixture's runtime already has a fake installed, so the default backend can be seen only in
  // a new one.
  rt::Runtime fresh;
  std::string reason;
  auto request =
      fresh.get<rt::Http>().getText("https://cdn.example/", {.failed = [&](const std::string& r) { reason = r; }});
  fresh.advanceBy(rt::Http::kPollMs);
  EXPECT_EQ(fresh.get<rt::Http>().backend().name(), "offline") << "no backend is the network unless the app says so";
  EXPECT_EQ(reason, rt::OfflineHttpBackend::kReason);
}

TEST_F(HttpTest, ReachabilityProbesAtOnceAndAgainAfterEachAnswerUntilStopped) {
  std::vector<bool> reports;
  rt::Reachability watch(rt, "https://www.site.example/", [&](bool ok) { reports.push_back(ok); });
  watch.start();
  ASSERT_EQ(fake->open().size(), 1u);
  EXPECT_EQ(fake->transfers()[0].method, rt::HttpMethod::probe);
  fake->fail("https://www.site.example/", "no route");
  rt.advanceBy(rt::Http::kPollMs);
  EXPECT_EQ(reports, (std::vector<bool>{false}));
  // The wait for the next probe counts from when the failure was heard, not from when the probe
  // was sent: nothing is open 1 ms before kRecheckMs has passed.
  rt.advanceBy(rt::Reachability::kRecheckMs - 1);
  EXPECT_TRUE(fake->open().empty());
  rt.advanceBy(1);
  ASSERT_EQ(fake->open().size(), 1u);
  // An empty body still counts as reachable; any answer will do.
  fake->answer("https://www.site.example/", "");
  rt.advanceBy(rt::Http::kPollMs);
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));
  watch.stop();
  // Three recheck intervals pass without a third transfer, so stopping also calls off the probe
  // that was due next.
  rt.advanceBy(3 * rt::Reachability::kRecheckMs);
  EXPECT_EQ(fake->transfers().size(), 2u);
}

}  // namespace
