// The libcurl backend's own limits, checked without any network: addresses
// that are not https are turned down before a connection is tried.
#include "runtime/net/curl_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Waits in real time, up to 5000 rounds of at least 1 ms, because the backend posts from another
// thread. Progress reports are skipped and the first other report is returned; whatever else came
// in the same batch is dropped. Running out of rounds fails the test and yields a default report.
rt::HttpReport finalReport(rt::HttpMailbox& box) {
  for (int i = 0; i < 5000; ++i) {
    for (auto& r : box.take())
      if (r.kind != rt::HttpReport::Kind::progress) return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no final report";
  return {};
}

TEST(CurlBackend, RefusesEveryProtocolButHttpsWithoutConnecting) {
  rt::CurlBackend curl;
  rt::HttpTransferId id = 1;
  for (const char* address : {"http://127.0.0.1:9/", "file:///etc/hostname", "ftp://127.0.0.1:9/"}) {
    auto box = std::make_shared<rt::HttpMailbox>();
    curl.start(id, rt::HttpMethod::get, address, box);
    const rt::HttpReport r = finalReport(*box);
    EXPECT_EQ(r.id, id) << address;
    EXPECT_EQ(r.kind, rt::HttpReport::Kind::failed) << address;
    // The first letter is left out so that both "Protocol" and "protocol" match.
    EXPECT_NE(r.reason.find("rotocol"), std::string::npos) << address << ": " << r.reason;
    ++id;
  }
}

TEST(CurlBackend, RefusesMoreTransfersThanItsLimitAtOnce) {
  // With a limit of zero the very first transfer is one too many, and its report is already in the
  // box when start returns.
  rt::CurlBackend curl({.maxTransfers = 0});
  auto box = std::make_shared<rt::HttpMailbox>();
  curl.start(1, rt::HttpMethod::get, "https://127.0.0.1:9/", box);
  const auto reports = box->take();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].reason, "more than 0 transfers at once");
}

TEST(CurlBackend, KeepsSensibleLimitsByDefault) {
  const rt::CurlLimits limits;
  EXPECT_GT(limits.connectTimeoutMs, 0);
  // A connect timeout longer than the total one could never take effect.
  EXPECT_LE(limits.connectTimeoutMs, limits.totalTimeoutMs);
  EXPECT_LE(limits.totalTimeoutMs, 120000);
  EXPECT_GT(limits.maxBytes, 0u);
  EXPECT_LE(limits.maxBytes, 64u * 1024u * 1024u);
}

}  // namespace
