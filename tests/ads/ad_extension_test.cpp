/*
 * Drives the advertising wrapper from both sides against a fake extension that records calls.
 * Status messages sent through the fake come back as events, which the fixture collects in heard,
 * or as log lines in the trace; operations called on the wrapper are checked as calls the fake
 * received. The platform has to be Android and the extension registered before getInstance is
 * called, because the context is obtained there. The last test covers the opposite order, where
 * the instance has no context and is not kept for later calls.
 */
#include "game/ads/ad_extension.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/ads/ad_events.h"
#include "runtime/core/error.h"

namespace {

using game::AdExtension;

struct AdExtensionTest : ::testing::Test {
  ads_test::AdsRun run;
  std::shared_ptr<AdExtension> ads;
  // Holds copies of the dispatched events, so they can still be examined after the dispatch has
  // ended.
  std::vector<rt::Event> heard;

  // The order matters: without the manufacturer and the registered extension in place first,
  // getInstance would return an object without a context and the assertion below would stop the
  // test.
  void SetUp() override {
    run.playAndroid();
    run.installExtension();
    ads = AdExtension::getInstance();
    ASSERT_TRUE(ads->hasContext());
    // An empty heard therefore means that none of these six types was dispatched; an event of
    // another type would go unnoticed.
    for (const char* type :
         {game::SplashAdEvent::AD_COMPLETE, game::InterstitialAdEvent::AD_COMPLETE, game::NativeAdEvent::AD_COMPLETE,
          game::BannerAdEvent::BANNER_RECEIVED, game::VideoAdEvent::VIDEO_COMPLETE, game::VideoAdEvent::VIDEO_Event})
      ads->addEventListener(type, rt::ListenerKey::of(this, 0), [this](rt::Event& e) { heard.push_back(e); });
  }
};

TEST_F(AdExtensionTest, AdsMessagesMapToEvents) {
  // The flag "complete" counts as true only as the exact string "true": the boolean true and
  // "TRUE" both give false. Banner sizes are more lenient, since 1080.9 is cut to 1080 and the
  // string "50" becomes 50. A message of known type that does not parse dispatches nothing, as
  // with 1e400, which is beyond the range of a double.
  const struct {
    const char* level;
    const char* type;  // null: nothing dispatched
    // Compared with the whole payload, so an additional key in the event fails the case too; not
    // read when type is null.
    rt::Record data;
  } cases[] = {
      {R"({"type":"splash"})", "splash_complete", rt::Record::object()},
      {R"({"type":"splash","action":"whatever"})", "splash_complete", rt::Record::object()},
      {R"({"type":"interstitial","action":"closed","complete":"true"})", "interstitial_complete", {{"adShowed", true}}},
      {R"({"type":"interstitial","action":"closed","complete":"false"})",
       "interstitial_complete",
       {{"adShowed", false}}},
      {R"({"type":"interstitial","action":"closed","complete":true})", "interstitial_complete", {{"adShowed", false}}},
      {R"({"type":"interstitial","action":"closed","complete":"TRUE"})",
       "interstitial_complete",
       {{"adShowed", false}}},
      {R"({"type":"interstitial","action":"closed"})", "interstitial_complete", {{"adShowed", false}}},
      {R"({"type":"interstitial","action":"show","complete":"true"})", nullptr, {}},
      {R"({"type":"video","action":"complete","complete":"true"})",
       "video_complete",
       {{"extraData", {{"complete", true}}}}},
      {R"({"type":"video","action":"complete","complete":true})",
       "video_complete",
       {{"extraData", {{"complete", false}}}}},
      {R"({"type":"video","action":"progress","event":"half","extra":{"at":15}})",
       "video_event",
       {{"extraData", {{"message", "half"}, {"extra", {{"at", 15}}}}}}},
      {R"({"type":"video"})", "video_event", {{"extraData", {{"message", nullptr}, {"extra", nullptr}}}}},
      {R"({"type":"native","action":"complete"})", "ad_complete", rt::Record::object()},
      {R"({"type":"native","action":"closed"})", nullptr, {}},
      {R"({"type":"banner","action":"show","width":1080,"height":96})",
       "banner received",
       {{"screenWidth", 1080}, {"adHeight", 96}}},
      {R"({"type":"banner","action":"show","width":1080.9,"height":"50"})",
       "banner received",
       {{"screenWidth", 1080}, {"adHeight", 50}}},
      {R"({"type":"banner","action":"hide","width":1080,"height":96})", nullptr, {}},
      {R"({"type":"reward","action":"complete"})", nullptr, {}},
      {R"({"action":"closed"})", nullptr, {}},
      {R"(["splash"])", nullptr, {}},
      {"not json", nullptr, {}},
      {R"({"type":"splash","width":1e400})", nullptr, {}},
      {"3E333", nullptr, {}},
  };
  for (const auto& c : cases) {
    // All cases share one fixture, so the event of the previous case has to go before the count is
    // taken.
    heard.clear();
    run.status("ads", c.level);
    if (!c.type) {
      EXPECT_TRUE(heard.empty()) << c.level;
      continue;
    }
    // Asserted rather than expected, because the next lines read heard[0], which does not exist
    // when nothing was dispatched.
    ASSERT_EQ(heard.size(), 1u) << c.level;
    EXPECT_EQ(heard[0].type, c.type) << c.level;
    EXPECT_EQ(heard[0].data, c.data) << c.level;
    EXPECT_FALSE(heard[0].bubbles);
  }
}

// Copying a record recurses once a level: a message nested without end is
// refused before the video event would copy its "event".
TEST_F(AdExtensionTest, AMessageNestedWithoutEndDispatchesNothing) {
  heard.clear();
  // The brackets balance, so the text is well-formed JSON and it is the depth of 200000 levels
  // alone that gets it refused.
  run.status("ads", R"({"type":"video","event":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
  EXPECT_TRUE(heard.empty());
}

TEST_F(AdExtensionTest, EveryMessageGoesToTheLogWhileEnabled) {
  // Three codes are sent and all of them are logged, but only "ads" is read as an advertising
  // message. Four messages thus leave two events.
  run.status("log", "loading interstitial");
  run.status("ads", R"({"type":"splash"})");
  run.status("ads", R"({"type":"splash"})");
  run.status("other", "something");
  EXPECT_EQ(heard.size(), 2u) << "a splash message is dispatched each time";
  EXPECT_TRUE(run.trace.logHas("[AdExtension] loading interstitial"));
  EXPECT_TRUE(run.trace.logHas(R"([AdExtension] {"type":"splash"})"));
  EXPECT_TRUE(run.trace.logHas("[AdExtension] something"));

  ads->setLogEnabled(false);
  // The count is taken after logging is switched off, so that equality afterwards proves neither
  // of the two messages added a line.
  const auto before = run.trace.of("log").size();
  run.status("log", "quiet");
  run.status("ads", R"({"type":"native","action":"complete"})");
  EXPECT_EQ(run.trace.of("log").size(), before);
  // Switching off the log leaves dispatching alone: the native completion is the third event after
  // the two splashes.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AdExtensionTest, InitSendsTheMergedConfigurationAsOneObject) {
  // Keys that are not given are filled from defaults, such as bannerPosition 2 and empty
  // identifiers. The second call changes only bannerPosition, which has to arrive as 5 instead of
  // the default.
  ads->init({{"test", false}, {"appId", "app-7"}, {"bannerId", ""}});
  ads->init({{"bannerPosition", 5}});
  ASSERT_EQ(run.ext.calls.size(), 2u);
  EXPECT_EQ(run.ext.calls[0].first, "init");
  ASSERT_EQ(run.ext.calls[0].second.size(), 1u);
  // The configuration travels as a single string argument holding JSON, so it is parsed back and
  // compared as a record, which makes the order of its keys irrelevant.
  const auto sent = rt::Record::parse(std::get<std::string>(run.ext.calls[0].second[0]));
  const rt::Record expected = {{"appId", "app-7"},     {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 2},
                               {"interstitialId", ""}, {"videoId", ""},  {"nativeId", ""}, {"test", false}};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(sent.size(), 8u);
  EXPECT_EQ(rt::Record::parse(std::get<std::string>(run.ext.calls[1].second[0]))["bannerPosition"], 5);
}

TEST_F(AdExtensionTest, OperationsCallTheExtensionByName) {
  // Each operation is paired with its trace line, made of the extension's operation name and its
  // arguments. showInterstitial without options has to send false for asPopup.
  const struct {
    std::function<void(AdExtension&)> op;
    std::string trace;
  } cases[] = {
      {[](AdExtension& a) { a.showInterstitial(); }, "showInterstitial false"},
      {[](AdExtension& a) { a.showInterstitial({.asPopup = true}); }, "showInterstitial true"},
      {[](AdExtension& a) { a.showNative(); }, "showNative"},
      {[](AdExtension& a) { a.showVideo(); }, "showVideo"},
      {[](AdExtension& a) { a.initAds(); }, "initAds"},
      {[](AdExtension& a) { a.hideBanner(true); }, "hideBanner true"},
      {[](AdExtension& a) { a.setBannerPosition(3); }, "setBannerPosition 3"},
      {[](AdExtension& a) { a.removeAds(); }, "removeAds"},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    c.op(*ads);
    expected.push_back(c.trace);
  }
  EXPECT_EQ(run.extCalls(), expected);
  // The trace and the fake's own list are independent records of the same calls; comparing both
  // sizes shows that each traced call also reached the extension.
  EXPECT_EQ(run.ext.calls.size(), expected.size());

  // Off Android every operation is skipped.
  run.rt.get<rt::Device>().setManufacturer("Desktop");
  // The same instance still has its context here, so the platform has to be checked at each call
  // and not just at creation. The count stays at the eight calls made above.
  for (const auto& c : cases) c.op(*ads);
  ads->init({});
  EXPECT_EQ(run.ext.calls.size(), expected.size());
}

TEST_F(AdExtensionTest, OneInstancePerRun) {
  EXPECT_EQ(AdExtension::getInstance(), ads);
  // The constructor can be reached from outside, so the rule of one instance is kept at run time
  // by throwing while the fixture's instance exists.
  try {
    AdExtension second(run.rt);
    FAIL() << "a second instance was made";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "This is a singleton, use getInstance() instead.");
  }
}

// Uses no fixture, since the fixture's set-up insists on a context.
TEST(AdExtensionWithoutContext, IsNotKeptAndTheNextCallTriesAgain) {
  ads_test::AdsRun run;
  run.playAndroid();
  auto first = AdExtension::getInstance();
  EXPECT_FALSE(first->hasContext());
  EXPECT_TRUE(run.trace.logHas("[AdExtension] the extension context is null"));
  // Operations on an object without a context have to be harmless: they return without an
  // extension call.
  first->showInterstitial();
  first->init({});
  EXPECT_TRUE(run.extCalls().empty());

  run.installExtension();
  auto second = AdExtension::getInstance();
  // first is still held here, so its address cannot be reused and the inequality really means a
  // new object. Once a context exists the instance is kept, as the last check shows.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->hasContext());
  EXPECT_EQ(AdExtension::getInstance(), second);
}

}  // namespace
