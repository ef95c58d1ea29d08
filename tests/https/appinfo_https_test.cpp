// The app-info flow over the real libcurl backend and a loopback HTTPS
// server: the configuration, the resource document and the tiles laid out,
// with a failure of each download retried 10 s later.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "https_server.h"
#include "promo/promo_fixture.h"
#include "runtime/net/curl_backend.h"
#include "support/temp_dir.h"

namespace {

// Sets up both ends of the flow: routes that fail on their first request and answer on the second,
// and settings that send the promo's downloads to this server. Handlers run on the server's
// threads while the test thread drives the virtual clock, so the request counters are atomic.
class AppInfoHttpsTest : public PromoTest {
 protected:
  AppInfoHttpsTest() {
    auto& r = server.routes();
    r.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("site", "text/html"); });
    r.Get("/appinfo/getinfo/", [this](const httplib::Request&, httplib::Response& res) {
      if (configAsked++ == 0) {
        res.status = 500;
        return;
      }
      std::string config = configWith(4);
      // The configuration names the resource document by a fixed address; swapping in this
      // server's address makes the second download come here too. If kRes were not in the text,
      // find would give npos and replace would throw.
      config.replace(config.find(kRes), std::string(kRes).size(), server.address("/cp/res.json"));
      res.set_content(config, "application/json");
    });
    r.Get("/cp/res.json", [this](const httplib::Request&, httplib::Response& res) {
      const std::string doc = readSourceFile("tests/fixtures/appinfo/resources.json");
      if (resourcesAsked++ == 0) {
        // Cut short: the first half, then the connection closes.
        res.set_content_provider(doc.size(), "application/json", [doc](std::size_t, std::size_t, httplib::DataSink& sink) {
          sink.write(doc.data(), doc.size() / 2);
          return false;
        });
        return;
      }
      res.set_content(doc, "application/json");
    });
    // Takes the current values, changes two addresses and sets them all again, so the fixture's
    // other settings stay as they are.
    rt::SettingsValues values = rt.get<rt::Settings>().values();
    values.appInfoAddress = server.address("");
    values.siteAddress = server.address("/");
    rt.get<rt::Settings>().set(values);
    // The certificate is self-signed, so the server's own certificate also serves as the authority
    // that the client needs.
    const std::string ca = dir.write("ca.pem", certificate.pem()).string();
    rt.get<rt::Http>().useBackend(std::make_unique<rt::CurlBackend>(rt::CurlLimits{}, rt::CurlTrust{.caFile = ca}));
  }

  // Runs the virtual clock while the real transfers go on; at most `ms` of
  // virtual time, at most 20 s of real time.
  template <class Done>
  bool runUntil(Done done, std::int64_t ms) {
    // Two clocks bound the loop: `end` is virtual and `stop` is real. Each round moves virtual
    // time by one poll step and then sleeps 1 ms, which gives the server's threads and the sockets
    // real time to work.
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (const std::int64_t end = rt.now() + ms; rt.now() < end && std::chrono::steady_clock::now() < stop;) {
      if (done()) return true;
      rt.advanceBy(rt::Http::kPollMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, since the last round may have finished the work just as a limit was reached.
    return done();
  }

  // Virtual times of the trace's http lines that start with `prefix`.
  std::vector<std::int64_t> httpTimes(const std::string& prefix) const {
    std::vector<std::int64_t> out;
    for (const std::string& l : lines) {
      const auto space = l.find(' ');
      // A trace line is a time, a space and the event, so the comparison starts after the first
      // space; 5 is the length of "http ". Only the beginning has to match, so a line that goes on
      // with a reason still counts.
      if (l.compare(space + 1, 5 + prefix.size(), "http " + prefix) == 0) out.push_back(std::stoll(l.substr(0, space)));
    }
    return out;
  }

  testsupport::TempDir dir{"shapewalk-https"};
  httpstest::Certificate certificate{"DNS:localhost,IP:127.0.0.1"};
  httpstest::HttpsServer server{certificate};
  std::atomic<int> configAsked{0};
  std::atomic<int> resourcesAsked{0};
};

TEST_F(AppInfoHttpsTest, TheTilesArriveOverHttpsAndEachFailureIsRetriedTenSecondsLater) {
  auto promo = promoOnMain();
  init();
  // The two retry waits alone take 20 s of virtual time, so 60 s leaves room for the transfers
  // themselves.
  ASSERT_TRUE(runUntil([&] { return manager().isResReady(); }, 60000)) << (lines.empty() ? "" : lines.back());

  EXPECT_EQ(configAsked, 2);
  EXPECT_EQ(resourcesAsked, 2);
  const auto configGets = httpTimes("get " + server.address("/appinfo/getinfo/"));
  const auto configFailed = httpTimes("failed " + server.address("/appinfo/getinfo/"));
  ASSERT_EQ(configGets.size(), 2u);
  ASSERT_EQ(configFailed.size(), 1u);
  // The wait runs from the failure, not from the first request. Both times are virtual, so the
  // difference can be compared exactly.
  EXPECT_EQ(configGets[1] - configFailed[0], game::ExternalResManager::kRetryMs);
  const auto resGets = httpTimes("get " + server.address("/cp/res.json"));
  const auto resFailed = httpTimes("failed " + server.address("/cp/res.json"));
  ASSERT_EQ(resGets.size(), 2u);
  ASSERT_EQ(resFailed.size(), 1u);
  EXPECT_EQ(resGets[1] - resFailed[0], game::ExternalResManager::kRetryMs);

  const auto tiles = promo->tiles();
  ASSERT_EQ(tiles.size(), 4u);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i]->link(), "https://store.example/app/a" + std::to_string(i));
    EXPECT_TRUE(pictureOf(*tiles[i])) << i;
  }
  EXPECT_FALSE(monitor()->visible());
}

}  // namespace
