/*
 * Checks the path from a requested web address to a started program. webAddressProblem() returns a
 * reason for refusal or nothing, UrlOpener passes only accepted addresses to its launcher and
 * traces each request, and ChildProcesses starts programs and collects them once they end. The
 * opener tests replace the launcher with one that records addresses, so no browser starts.
 */
#include "runtime/platform/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/trace_capture.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/child_processes.h"
#include "runtime/platform/web_address.h"

namespace rt {
namespace {

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
  for (const char* ok : {"http://example.com", "https://example.com/", "HTTPS://Example.com/a?b=c&d=%20e#f",
                         "https://example.com:8443/x", "http://[::1]:80/", "https://a.b-c.example/p;q=1/(x)~y"})
    EXPECT_FALSE(webAddressProblem(ok)) << ok;

  // The second text is a word the reason must contain. Ports have to be whole numbers in range, so
  // 0, 99999, an empty port and "80x" are refused. In the address with '@' the real host is the
  // part after it, which is why user info is not accepted.
  const std::pair<const char*, const char*> refused[] = {
      {"", "empty"},
      {"file:///etc/passwd", "scheme"},
      {"javascript:alert(1)", "scheme"},
      {"ftp://example.com", "scheme"},
      {"httpx://example.com", "scheme"},
      {"example.com", "no scheme"},
      {"https:example.com", "no host"},
      {"https://", "no host"},
      {"https:///path", "no host"},
      {"https://example.com/a b", "blank"},
      {"https://example.com/\nhttps://x", "control"},
      {"https://example.com/\t", "control"},
      {"https://example.com/\x7f", "control"},
      {"https://example.com/\xe4\xb8\xad", "non-ASCII"},
      {"https://example.com/\"onload", "not allowed"},
      {"https://example.com/`id`", "not allowed"},
      {"https://example.com/%zz", "percent"},
      {"https://example.com/%4", "percent"},
      {"https://good.example@evil.example/", "user info"},
      {"https://exa_mple.com/", "host"},
      {"https://example.com:0/", "port"},
      {"https://example.com:99999/", "port"},
      {"https://example.com:/", "port"},
      {"https://example.com:80x/", "port"},
      {"https://[::1/", "IPv6"},
  };
  for (const auto& [address, why] : refused) {
    const auto problem = webAddressProblem(address);
    // Stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(problem) << address;
    EXPECT_NE(problem->find(why), std::string::npos) << address << ": " << *problem;
  }
  // The length of 22 covers the 20 visible characters, the null and the x. Read as a C string, the
  // address would end at the null and look valid.
  EXPECT_TRUE(webAddressProblem(std::string_view("https://example.com/\0x", 22)));
}

struct UrlOpenerTest : ::testing::Test {
  Runtime runtime;
  test::TraceCapture trace{runtime};
  UrlOpener& opener = runtime.get<UrlOpener>();
  std::vector<std::string> launched;

  void SetUp() override {
    opener.setLauncher([this](const std::string& address) {
      launched.push_back(address);
      return UrlOpener::Launched{true, {}};
    });
  }
};

TEST_F(UrlOpenerTest, OpensCheckedAddressesAndTracesEveryRequest) {
  EXPECT_EQ(opener.open("https://example.com/page?a=1"), UrlOpener::Outcome::opened);
  EXPECT_EQ(opener.open("file:///etc/passwd"), UrlOpener::Outcome::refused);
  // The text after the newline is shaped like a trace line of its own. The trace shows the newline
  // as \x0a, so one request stays one line.
  EXPECT_EQ(opener.open("https://x.example/\n0 url https://forged"), UrlOpener::Outcome::refused);

  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/page?a=1"});
  // Refused addresses are traced too, but do not reach the launcher.
  EXPECT_EQ(trace.of("url"), (std::vector<std::string>{"https://example.com/page?a=1", "file:///etc/passwd",
                                                        "https://x.example/\\x0a0 url https://forged"}));
  EXPECT_TRUE(trace.logHas("url refused (scheme is not http or https): file:///etc/passwd"));
  for (const auto& line : trace.lines) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(UrlOpenerTest, LaunchFailureIsLoggedNotThrown) {
  // Replaces the recording launcher that SetUp() installed.
  opener.setLauncher([](const std::string&) { return UrlOpener::Launched{false, "xdg-open: not found"}; });
  EXPECT_EQ(opener.open("https://example.com"), UrlOpener::Outcome::notStarted);
  EXPECT_TRUE(trace.logHas("url not opened: xdg-open: not found"));
}

TEST(ChildProcesses, StartsProgramsAndReapsEndedChildren) {
  ChildProcesses children;
  ASSERT_TRUE(children.start({"true"}).ok);
  // The program may have ended already, but it counts as running until reapExited() collects it.
  EXPECT_EQ(children.running(), 1u);
  // The child ends in its own time, so this polls up to 200 times at 10 ms, about 2 s in all.
  for (int i = 0; i < 200 && children.reapExited() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(children.running(), 0u);

  const auto missing = children.start({"shapewalk-no-such-program"});
  // start() itself reports a program that cannot be found, so the caller need not wait for the
  // child to fail.
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("shapewalk-no-such-program"), std::string::npos);
  EXPECT_FALSE(children.start({}).ok);
}

}  // namespace
}  // namespace rt
