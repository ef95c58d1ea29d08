// The libcurl backend against a real HTTPS server on 127.0.0.1, trusted
// through the backend's own CA file: answers, failures and every limit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "https_server.h"
#include "runtime/net/curl_backend.h"
#include "support/temp_dir.h"

namespace {

using httpstest::Certificate;
using httpstest::HttpsServer;

// The outcome of one transfer: its progress reports in order of arrival, and the one report that
// ended it.
struct Fetched {
  std::vector<rt::HttpReport> progress;
  rt::HttpReport last;
};

// Starts a transfer and polls its mailbox about once a millisecond until a report of a kind other
// than progress arrives. After 20000 rounds, some 20 s, it records a test failure and returns a
// default final report, so a lost transfer cannot hang the run.
Fetched fetch(rt::CurlBackend& curl, const std::string& address) {
  // Static, so ids keep rising over all calls and no two transfers share one, even on the same
  // backend.
  static rt::HttpTransferId next = 1;
  auto box = std::make_shared<rt::HttpMailbox>();
  curl.start(next++, rt::HttpMethod::get, address, box);
  Fetched out;
  for (int i = 0; i < 20000; ++i) {
    for (auto& r : box->take()) {
      if (r.kind != rt::HttpReport::Kind::progress) {
        out.last = std::move(r);
        return out;
      }
      out.progress.push_back(std::move(r));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no final report from " << address;
  return out;
}

// A port that nothing listens on: bound once, then let go.
int closedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, which asks the system for a free one; getsockname then reads back
  // which one it chose.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

// Takes connections into its backlog and never speaks: the TLS handshake
// never ends.
class SilentListener {
 public:
  // Never calls accept. The system completes the TCP connection by itself for a listening socket,
  // so the client connects, sends its TLS greeting and waits for a reply that does not come.
  SilentListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// One server whose routes each show a single behaviour, and a second server whose certificate
// names another host. Tests make their own backend with the limits they need and trust both
// servers through caFile.
class CurlHttpsTest : public ::testing::Test {
 protected:
  CurlHttpsTest() {
    // Both certificates go into the file, so a request to the second server can fail only over the
    // host name and not over an unknown authority.
    caFile = dir.write("ca.pem", good.pem() + otherHost.pem()).string();
    auto& r = server.routes();
    r.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBig, 'x'), "application/octet-stream");
    });
    r.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    r.Get("/short", [](const httplib::Request&, httplib::Response& res) {
      // Promises 100 bytes and writes 10, which leaves the 90 that the expected reason mentions.
      res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("only ten b", 10);
        return false;  // the connection closes with 90 bytes owed
      });
    });
    r.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/hello");
    });
    r.Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.address("/hello"));
    });
    r.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the cap, with a length announced before the body.
      res.set_content(std::string(kCap + 1, 'x'), "application/octet-stream");
    });
    r.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
      // Chunked answers announce no length, so the client can find the excess only by counting
      // what arrives. The lambda keeps its count between calls: the cap is 256 blocks of 64 KiB,
      // and it stops by itself after 258, so the body passes the cap even if the client reads to
      // the end.
      res.set_chunked_content_provider("application/octet-stream",
                                       [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                                         const std::string block(64 * 1024, 'x');
                                         if (sent > kCap + block.size()) return false;
                                         sent += block.size();
                                         return sink.write(block.data(), block.size());
                                       });
    });
    // Answers only when the test lets it, or after ten seconds.
    r.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
      // Looks at the flag every 10 ms, so the handler ends soon after the test does.
      for (int i = 0; i < 1000 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    other.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  }
  // A destructor's body runs before its members are destroyed, so the flag is up before the
  // server's destructor joins its threads. Without it, that join could wait for the rest of the
  // ten seconds in /never.
  ~CurlHttpsTest() override { released = true; }

  static constexpr std::size_t kBig = 300 * 1024;
  // 16777216 bytes, the number that the expected reasons quote.
  static constexpr std::size_t kCap = 16u * 1024u * 1024u;

  testsupport::TempDir dir{"shapewalk-https"};
  Certificate good{"DNS:localhost,IP:127.0.0.1"};
  Certificate otherHost{"DNS:other.example"};
  std::string caFile;
  std::atomic<bool> released{false};
  HttpsServer server{good};
  HttpsServer other{otherHost};
};

TEST_F(CurlHttpsTest, AGoodAnswerArrivesWholeWithProgress) {
  // An interval of 0 lets progress through without spacing it out, so the short local transfer
  // still yields reports to check.
  rt::CurlBackend curl({.progressEveryMs = 0}, {.caFile = caFile});
  const Fetched f = fetch(curl, server.address("/big"));
  ASSERT_EQ(f.last.kind, rt::HttpReport::Kind::done) << f.last.reason;
  EXPECT_EQ(f.last.body, std::string(kBig, 'x'));
  ASSERT_FALSE(f.progress.empty());
  std::uint64_t before = 0;
  for (const auto& p : f.progress) {
    EXPECT_GT(p.loaded, before);
    EXPECT_LE(p.loaded, kBig);
    before = p.loaded;
  }
  EXPECT_EQ(f.progress.back().total, std::optional<std::uint64_t>(kBig));
}

TEST_F(CurlHttpsTest, FailuresAreReportedWithTheirReason) {
  // Lives through the whole loop, so its port stays open and silent while its case runs.
  SilentListener silent;
  // In the two timeout cases the limit under test is the smaller one: 300 ms to connect against
  // 5000 in total, then 500 ms in total against 2000 to connect. Reasons are matched by a part,
  // and "onnect" and "rotocol" leave out the first letter so that either case of it fits.
  const struct {
    const char* what;
    rt::CurlLimits limits;
    std::string address;
    const char* reason;  // a part of it
  } cases[] = {
      {"a refused connection", {}, "https://127.0.0.1:" + std::to_string(closedPort()) + "/", "onnect"},
      {"no handshake: the connect timeout",
       {.connectTimeoutMs = 300, .totalTimeoutMs = 5000},
       "https://127.0.0.1:" + std::to_string(silent.port()) + "/",
       "connection timeout"},
      {"no answer: the total timeout",
       {.connectTimeoutMs = 2000, .totalTimeoutMs = 500},
       server.address("/never"),
       "timed out"},
      {"a status 500", {}, server.address("/error"), "HTTP status 500"},
      {"a body cut short", {}, server.address("/short"), "transfer closed with 90 bytes remaining"},
      {"a redirect to http", {}, server.address("/to-http"), "rotocol \"http\""},
      {"an answer over the cap", {}, server.address("/huge"), "answer larger than 16777216 bytes"},
      {"a chunked answer over the cap", {}, server.address("/huge-chunked"), "answer larger than 16777216 bytes"},
      {"a certificate for another host", {}, other.address("/hello"), "certificate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh backend for each case, since the limits are given when it is made.
    rt::CurlBackend curl(c.limits, {.caFile = caFile});
    const auto started = std::chrono::steady_clock::now();
    const Fetched f = fetch(curl, c.address);
    EXPECT_EQ(f.last.kind, rt::HttpReport::Kind::failed);
    EXPECT_NE(f.last.reason.find(c.reason), std::string::npos) << f.last.reason;
    // Well under the 20 s that fetch would wait and the 10 s of /never, so a pass means the
    // backend itself ended the transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}

TEST_F(CurlHttpsTest, ARedirectToHttpsIsFollowed) {
  rt::CurlBackend curl({}, {.caFile = caFile});
  const Fetched f = fetch(curl, server.address("/to-https"));
  ASSERT_EQ(f.last.kind, rt::HttpReport::Kind::done) << f.last.reason;
  EXPECT_EQ(f.last.body, "hello");
}

// Without the test's authority the same server is a stranger: trust comes
// from the file, never from switching the checks off.
TEST_F(CurlHttpsTest, TheServerIsTrustedOnlyThroughTheGivenAuthority) {
  // Carries the same names as the server's certificate but has its own key, so a client that went
  // by names alone would wrongly accept it.
  Certificate stranger{"DNS:localhost,IP:127.0.0.1"};
  const std::string strangerCa = dir.write("stranger.pem", stranger.pem()).string();
  for (const std::string& ca : {std::string(), strangerCa}) {
    SCOPED_TRACE(ca.empty() ? "the system's authorities" : "another authority");
    rt::CurlBackend curl({}, {.caFile = ca});
    const Fetched f = fetch(curl, server.address("/hello"));
    EXPECT_EQ(f.last.kind, rt::HttpReport::Kind::failed);
    // Asking for the word in the reason keeps an unrelated failure, such as a refused connection,
    // from passing for a refused certificate.
    EXPECT_NE(f.last.reason.find("certificate"), std::string::npos) << f.last.reason;
  }
}

}  // namespace
