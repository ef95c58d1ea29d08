// The start-up: the splash wait, frame 2, fitting, and activation.
#include "game/main_app.h"

#include <gtest/gtest.h>

#include "game/clips/flow/game_root.h"
#include "game/controller/external_res_manager.h"
#include "game/core/ticker.h"
#include "game/ui/network_monitor.h"
#include "game/game_classes.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/device.h"
#include "runtime/platform/extensions.h"
#include "runtime/platform/settings.h"

namespace {

// Stands in for the running game world, so that a test can compare the exact sequence of calls the
// app makes on it.
class RecordingWorld : public game::WorldClip {
 public:
  void stopWork() override { calls.push_back("stopWork"); }
  void pauseGame() override { calls.push_back("pauseGame"); }
  void continueGame() override { calls.push_back("continueGame"); }
  std::vector<std::string> calls;
};

// An advertising extension that records its calls and sends what the test says.
struct FakeAds : rt::Extension {
  explicit FakeAds(rt::StatusSender s, std::vector<std::string>* calls_) : sender(std::move(s)), calls(calls_) {}
  // Writes the operation and, if the first argument is a string, that argument after a space, as
  // in "init {...}". The tests cut the text after "init " out again to parse it.
  std::optional<rt::ExtValue> call(const std::string& op, const std::vector<rt::ExtValue>& args) override {
    std::string line = op;
    if (!args.empty() && std::holds_alternative<std::string>(args[0])) line += " " + std::get<std::string>(args[0]);
    calls->push_back(line);
    return std::nullopt;
  }
  rt::StatusSender sender;
  std::vector<std::string>* calls;
};

// Builds a runtime with the real game classes and library folder. A test calls supportAds() first
// if it wants advertising, then start(), and from there moves the clock or the activation state.
struct MainAppTest : ::testing::Test {
  MainAppTest() {
    runtime.setTraceSink([this](const std::string& l) { trace.push_back(l); });
    game::bindGameClasses(runtime.library());
    rt::loadLibraryFolder(runtime.library(), std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "assets/library");
  }
  // Makes the run look like a device with advertising. It has to come before start(), since the
  // app decides while starting whether there is a splash to wait for.
  void supportAds() {
    runtime.get<rt::Device>().setManufacturer("Android");
    runtime.get<rt::Extensions>().registerExtension(runtime.get<rt::Settings>().values().adExtensionId, [this](rt::StatusSender s) {
      auto fake = std::make_unique<FakeAds>(std::move(s), &adCalls);
      // The runtime takes ownership of the extension; the fixture keeps a plain pointer to send
      // statuses through.
      ads = fake.get();
      return fake;
    });
  }
  std::shared_ptr<game::MainApp> start() {
    auto app = runtime.library().createAs<game::MainApp>("MainApp");
    runtime.setRoot(app);
    // Runs the pending frame scripts, so a start without a splash has already reached frame 2 on
    // return.
    runtime.flushScripts();
    return app;
  }
  bool traced(const std::string& text) const {
    for (const auto& l : trace)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this adds 1 for each
    // line that begins with the prefix.
    for (const auto& a : adCalls) n += a.rfind(prefix, 0) == 0;
    return n;
  }
  // Declared before the runtime and so destroyed after it, because the trace sink writes here for
  // as long as the runtime lives.
  std::vector<std::string> trace;
  rt::Runtime runtime;
  std::vector<std::string> adCalls;
  // Null until the factory in supportAds() has run.
  FakeAds* ads = nullptr;
};

TEST_F(MainAppTest, OnTheDesktopTheSplashEndsAtOnceAndTheRootIsFitted) {
  auto app = start();
  EXPECT_EQ(app->currentFrame(), 2);
  EXPECT_FALSE(app->getChildByName("launchScreen"));
  ASSERT_TRUE(app->game());
  runtime.resize(2400, 1080);
  EXPECT_DOUBLE_EQ(app->game()->scaleX(), 1.25);
  EXPECT_DOUBLE_EQ(app->game()->y(), -135);
  runtime.resize(2048, 1536);
  // The design is 1080 * 2048 / 1920 = 1152 high, which leaves (1536 - 1152) / 2 = 192 above it.
  EXPECT_DOUBLE_EQ(app->game()->y(), (1536 - 1080 * 2048.0 / 1920) / 2);
}

TEST_F(MainAppTest, FrameTwoPutsTheAppInfoLayerOnTopAndOfflineItOnlyProbes) {
  auto app = start();
  auto& info = game::ExternalResManager::getInstance();
  ASSERT_TRUE(info.contentLayer());
  // The last child is drawn above its siblings, so this is the topmost place.
  EXPECT_EQ(app->getChildAt(app->numChildren() - 1), info.contentLayer());
  auto monitor = game::NetworkMonitor::getInstance();
  EXPECT_EQ(monitor->parent(), info.contentLayer().get());
  EXPECT_FALSE(monitor->visible());
  runtime.advanceBy(25000);
  EXPECT_TRUE(traced("http failed https://www.shapewalk.example/: offline"));
  EXPECT_FALSE(traced("http get")) << "without the site nothing is requested";
  EXPECT_TRUE(monitor->hintView()->visible());
}

TEST_F(MainAppTest, DeactivationMutesPausesAndActivationUndoesIt) {
  auto app = start();
  auto world = runtime.make<RecordingWorld>();
  // The pause and continue calls are expected to reach a world with this name under the game root.
  world->setName("nowgame");
  app->game()->addChild(world);
  runtime.deactivate();
  EXPECT_TRUE(traced("volume 0"));
  EXPECT_TRUE(game::Ticker::getInstance().isPaused());
  runtime.activate();
  EXPECT_TRUE(traced("volume 1"));
  EXPECT_FALSE(game::Ticker::getInstance().isPaused());
  // Comparing the whole list also shows that neither call comes twice and that stopWork is not
  // used for a mere deactivation.
  EXPECT_EQ(world->calls, (std::vector<std::string>{"pauseGame", "continueGame"}));
}

TEST_F(MainAppTest, WithAdvertisingTheAppWaitsForTheSplashAndShowsInterstitialsOnReturn) {
  supportAds();
  auto app = start();
  ASSERT_EQ(count("init "), 1);
  // Drops the five characters of "init " and leaves the JSON text.
  const auto config = rt::Record::parse(adCalls[0].substr(5));
  EXPECT_EQ(config.size(), 8u) << config.dump();
  EXPECT_EQ(config["test"], false);
  EXPECT_EQ(config["bannerPosition"], 2);
  EXPECT_EQ(app->currentFrame(), 1) << "the launch picture stays while the splash runs";
  runtime.deactivate();
  EXPECT_FALSE(traced("volume 0")) << "a deactivation before the splash has ended is not handled";
  runtime.activate();
  ads->sender.send("ads", R"({"type": "splash"})");
  runtime.advanceBy(1);
  EXPECT_EQ(app->currentFrame(), 2);

  // The time away must be more than 5000 ms, and each deactivation starts a new measurement: the
  // first absence of exactly 5000 shows nothing, the second of 5001 shows one advertisement.
  runtime.deactivate();
  runtime.advanceBy(5000);
  runtime.activate();
  EXPECT_EQ(count("showInterstitial"), 0) << "back after exactly 5000 ms";
  runtime.deactivate();
  runtime.advanceBy(5001);
  runtime.activate();
  EXPECT_EQ(count("showInterstitial"), 1);
}

TEST_F(MainAppTest, ASplashThatNeverEndsIsWaitedForOnlyUpToTheLimit) {
  supportAds();
  auto app = start();
  // Stops one millisecond short of the limit, so the next step pins the exact moment at which the
  // app gives up waiting.
  runtime.advanceBy(runtime.get<rt::Settings>().values().splashWaitLimitMs - 1);
  EXPECT_EQ(app->currentFrame(), 1);
  runtime.advanceBy(1);
  EXPECT_EQ(app->currentFrame(), 2);
  ads->sender.send("ads", R"({"type": "splash"})");
  runtime.advanceBy(1);
  EXPECT_EQ(app->currentFrame(), 2) << "a late splash changes nothing";
}

}  // namespace
