/*
 * Follows the advertising controller through its phases on a simulated clock: init waits for the
 * splash to end or for a time limit, and afterwards advertisements are shown on request or when
 * the player returns after a long absence. Requests leave as extension calls, and completions come
 * back as status messages that clear the showing flag and run the stored callback. Where
 * advertisements are unsupported or switched off, callbacks run at once so that the game never
 * waits. The fixture has already called init when a test body starts, so the recorded calls begin
 * with it.
 */
#include "game/controller/gdt_controller.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/vo/game_data.h"

namespace {

using game::GDTController;

constexpr const char kSplash[] = R"({"type":"splash","action":"complete"})";
constexpr const char kInterstitialClosed[] = R"({"type":"interstitial","action":"closed","complete":"true"})";
constexpr const char kNativeComplete[] = R"({"type":"native","action":"complete"})";

// The start-up's advertising record.
rt::Record startupRecord() {
  // Leaves out bannerPosition and videoId on purpose of the merge check: both have to appear in
  // what init sends.
  return {{"test", false},          {"appId", "app-1"}, {"interstitialId", "inter-1"},
          {"nativeId", "native-1"}, {"bannerId", ""},   {"splashId", ""}};
}

// Counts lines equal to the whole text, arguments included, so "showInterstitial false" is not
// counted as "showInterstitial true".
std::size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(GDTControllerUnsupported, EverythingCompletesAtOnce) {
  ads_test::AdsRun run;
  auto& gdt = GDTController::getInstance();
  int splash = 0;
  gdt.init(startupRecord(), [&] { ++splash; });
  // The clock has not moved yet, so the callback can only have run before init returned.
  EXPECT_EQ(splash, 1) << "called inside init";
  EXPECT_TRUE(gdt.isSplashComplete());

  int shown = 0;
  gdt.showInterstitial([&] { ++shown; });
  EXPECT_EQ(shown, 1);
  gdt.showNative([&] { ++shown; });
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(gdt.isAdShowed());

  // An absence of 60 seconds would bring up an interstitial on a supported platform; here neither
  // the return nor the requests after it may do anything.
  run.rt.deactivate();
  run.rt.advanceBy(60000);
  run.rt.activate();
  gdt.hideBanner(true);
  gdt.changeBannerPosition(1);
  gdt.removeAds();
  EXPECT_TRUE(run.extCalls().empty());
  EXPECT_FALSE(run.rt.has<rt::Extensions>()) << "the facade is never touched";
  // Leaving the app is not even timed without support, so the stamp keeps its initial zero.
  EXPECT_EQ(gdt.lastStamp(), 0);
}

TEST(GDTControllerUnsupported, AndroidWithoutAContextGoesOnWithoutAdvertisements) {
  ads_test::AdsRun run;
  // The platform is right but no extension is registered, so support depends on the context as
  // well as on the manufacturer.
  run.playAndroid();
  auto& gdt = GDTController::getInstance();
  int splash = 0;
  gdt.init(startupRecord(), [&] { ++splash; });
  EXPECT_EQ(splash, 1);
  EXPECT_FALSE(gdt.isSupported());
  EXPECT_TRUE(run.trace.logHas("[GDTController] no advertising extension context"));
  int shown = 0;
  gdt.showInterstitial([&] { ++shown; });
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(run.extCalls().empty());
}

TEST(GDTControllerCanShowAd, OffCompletesAtOnceOnEveryPlatform) {
  for (const bool android : {false, true}) {
    ads_test::AdsRun run;
    if (android) {
      run.playAndroid();
      run.installExtension();
    }
    auto& gdt = GDTController::getInstance();
    gdt.init(startupRecord(), [] {});
    // Set after init, so the switch has to be read at the time of each request.
    game::GameData::canShowAd = false;
    int shown = 0;
    gdt.showInterstitial([&] { ++shown; });
    gdt.showNative([&] { ++shown; });
    EXPECT_EQ(shown, 2) << "android " << android;
    EXPECT_FALSE(gdt.isAdShowed());
    // Only the show calls are counted, because on Android init has already made a call of its own.
    EXPECT_EQ(countOf(run.extCalls(), "showInterstitial true"), 0u);
    EXPECT_EQ(countOf(run.extCalls(), "showNative"), 0u);
  }
}

struct GDTControllerTest : ::testing::Test {
  ads_test::AdsRun run;
  GDTController* gdt = nullptr;
  int splashCalls = 0;

  void SetUp() override {
    run.playAndroid();
    run.installExtension();
    gdt = &GDTController::getInstance();
    ASSERT_TRUE(gdt->isSupported());
    // Passes the callback but does not end the splash, so each test decides whether to call
    // endSplash or let the limit run out.
    gdt->init(startupRecord(), [this] { ++splashCalls; });
  }
  void endSplash() {
    run.status("ads", kSplash);
    // A failed ASSERT leaves only this helper and not the test that called it.
    ASSERT_TRUE(gdt->isSplashComplete());
  }
  std::size_t interstitialsShown() const { return countOf(run.extCalls(), "showInterstitial true"); }
  // Away from the app for ms, from now.
  void away(std::int64_t ms) {
    run.rt.deactivate();
    run.rt.advanceBy(ms);
    run.rt.activate();
  }
};

TEST_F(GDTControllerTest, InitSendsTheMergedRecordAndWaitsForTheSplash) {
  ASSERT_EQ(run.ext.calls.size(), 1u);
  EXPECT_EQ(run.ext.calls[0].first, "init");
  const auto sent = rt::Record::parse(std::get<std::string>(run.ext.calls[0].second.at(0)));
  const rt::Record expected = {{"test", false},          {"appId", "app-1"}, {"interstitialId", "inter-1"},
                               {"nativeId", "native-1"}, {"bannerId", ""},   {"splashId", ""},
                               {"bannerPosition", 2},    {"videoId", ""}};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(splashCalls, 0);

  run.rt.advanceBy(100);
  endSplash();
  EXPECT_EQ(splashCalls, 1);
  run.status("ads", kSplash);
  // Together with the 100 ms above this passes the limit of 8000 ms, so a timer left running would
  // show up as a second call.
  run.rt.advanceBy(10000);
  EXPECT_EQ(splashCalls, 1) << "neither a second splash nor the wait limit calls again";
}

TEST_F(GDTControllerTest, TheSplashWaitHasALimit) {
  // One millisecond short of the limit; the single step that follows reaches exactly 8000.
  run.rt.advanceBy(7999);
  EXPECT_EQ(splashCalls, 0);
  run.rt.advanceBy(1);
  EXPECT_EQ(splashCalls, 1);
  EXPECT_TRUE(gdt->isSplashComplete());
  EXPECT_TRUE(run.trace.logHas("[GDTController] no end of the splash phase after 8000 ms"));
  // The splash message that comes too late finds the phase already over and must not call back
  // again.
  run.status("ads", kSplash);
  EXPECT_EQ(splashCalls, 1);
}

TEST(GDTControllerSplashLimit, ComesFromTheSettings) {
  ads_test::AdsRun run;
  run.playAndroid();
  run.installExtension();
  auto values = run.rt.get<rt::Settings>().values();
  values.splashWaitLimitMs = 250;
  // The changed values are stored before init, which starts the wait. The limit then falls at 249
  // + 1 = 250 ms.
  run.rt.get<rt::Settings>().set(values);
  int splash = 0;
  GDTController::getInstance().init(startupRecord(), [&] { ++splash; });
  run.rt.advanceBy(249);
  EXPECT_EQ(splash, 0);
  run.rt.advanceBy(1);
  EXPECT_EQ(splash, 1);
}

TEST_F(GDTControllerTest, ReturningAfterMoreThanFiveSecondsShowsAnInterstitial) {
  endSplash();
  // The comparison is strict: 5000 ms away shows nothing and 5001 does.
  away(5000);
  EXPECT_EQ(interstitialsShown(), 0u) << "exactly 5000 ms is not enough";
  EXPECT_FALSE(gdt->isAdShowed());

  away(5001);
  EXPECT_EQ(interstitialsShown(), 1u);
  EXPECT_TRUE(gdt->isAdShowed());
  // The stamp is the moment of leaving, not of returning, hence the 5001 ms subtracted from the
  // current time.
  EXPECT_EQ(gdt->lastStamp(), run.rt.now() - 5001);

  away(60000);
  EXPECT_EQ(interstitialsShown(), 1u) << "nothing more while one shows";

  run.status("ads", kInterstitialClosed);  // no request stored: only clears the flag
  EXPECT_FALSE(gdt->isAdShowed());
}

TEST_F(GDTControllerTest, ReturningBeforeTheSplashEndsShowsNothing) {
  // 7000 ms would be long enough for an interstitial and is still below the splash limit of 8000,
  // so the unfinished splash is the only thing holding it back.
  away(7000);  // the splash limit has not passed yet
  EXPECT_EQ(interstitialsShown(), 0u);
}

TEST_F(GDTControllerTest, AnActivationWithoutDeactivationCountsFromTheStart) {
  run.rt.advanceBy(6000);
  endSplash();
  // No departure has set the stamp, so the absence is measured from zero and the 6000 ms since the
  // start exceed the 5000 needed.
  run.rt.activate();
  EXPECT_EQ(interstitialsShown(), 1u);
}

TEST_F(GDTControllerTest, ASecondShowBeforeTheFirstCompletesDropsTheFirstCallback) {
  endSplash();
  std::vector<int> called;
  // There is room for one interstitial callback. The second request replaces the first, yet both
  // reach the extension.
  gdt->showInterstitial([&] { called.push_back(1); });
  gdt->showInterstitial([&] { called.push_back(2); });
  EXPECT_TRUE(called.empty());
  EXPECT_EQ(interstitialsShown(), 2u);
  run.status("ads", R"({"type":"interstitial","action":"closed","complete":"false"})");
  EXPECT_EQ(called, std::vector<int>{2}) << "called whether or not an advertisement was seen";
  EXPECT_FALSE(gdt->isAdShowed());
  // The callback was removed when it ran, so a repeated completion finds nothing to call.
  run.status("ads", kInterstitialClosed);
  EXPECT_EQ(called, std::vector<int>{2});
}

TEST_F(GDTControllerTest, ARequestMadeByACompletionCallbackIsKept) {
  endSplash();
  int second = 0;
  // The stored callback and the flag have to be cleared before the callback runs. Clearing them
  // afterwards would wipe out the request made inside it, and second would stay at zero.
  gdt->showInterstitial([&] { gdt->showInterstitial([&] { ++second; }); });
  run.status("ads", kInterstitialClosed);
  EXPECT_TRUE(gdt->isAdShowed());
  EXPECT_EQ(second, 0);
  run.status("ads", kInterstitialClosed);
  EXPECT_EQ(second, 1);
}

TEST_F(GDTControllerTest, NativeAdvertisementsShareTheShowingFlag) {
  endSplash();
  int native = 0;
  gdt->showNative([&] { ++native; });
  EXPECT_EQ(countOf(run.extCalls(), "showNative"), 1u);
  EXPECT_TRUE(gdt->isAdShowed());
  // The absence is long enough for an interstitial, so it is the flag set by the native
  // advertisement that prevents one.
  away(6000);
  EXPECT_EQ(interstitialsShown(), 0u);
  run.status("ads", kInterstitialClosed);  // either completion clears the flag
  EXPECT_FALSE(gdt->isAdShowed());
  EXPECT_EQ(native, 0) << "an interstitial completion does not answer a native request";
  // The two kinds share the flag but keep separate callbacks, so the native one is still waiting
  // after the interstitial's completion.
  run.status("ads", kNativeComplete);
  EXPECT_EQ(native, 1);
}

TEST_F(GDTControllerTest, BannerRequestsAreForwarded) {
  gdt->hideBanner(true);
  gdt->changeBannerPosition(4);
  gdt->removeAds();
  const auto calls = run.extCalls();
  // Skips the first call, which is the init made by the fixture.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()),
            (std::vector<std::string>{"hideBanner true", "setBannerPosition 4", "removeAds"}));
}

}  // namespace
