// The network overlay: its views as the site is or is not reachable, the
// retry, the progress texts and bar, its own visibility and its layout.
#include "appinfo_fixture.h"

namespace {

struct NetworkMonitorTest : AppInfoTest {
  // Putting the monitor on the stage is what starts its watch of the site, so a test that answers
  // a probe calls this first. It returns the same monitor that monitor() gives.
  std::shared_ptr<game::NetworkMonitor> placed() {
    auto m = monitor();
    rt.call([&] { main->addChild(m); });
    return m;
  }
  // "wait", "hint", "progress": the views shown.
  std::string views() {
    auto m = monitor();
    // Each name ends in a space, and "wait hint " would mean two views at once. A result of "hint
    // " therefore also proves that the other two are hidden.
    std::string out;
    if (m->waitView()->visible()) out += "wait ";
    if (m->hintView()->visible()) out += "hint ";
    if (m->loadingProgressView()->visible()) out += "progress ";
    return out;
  }
  std::string text(const char* name) { return monitor()->progressText(name)->text(); }
  // Presses the stage at the object's centre and not the object itself, so the monitor has to be
  // shown before its buttons are tapped.
  void tapOn(const rt::DisplayObject& obj) {
    const auto c = obj.stageBounds().center();
    rt.press(c);
    rt.release(c);
  }
};

TEST_F(NetworkMonitorTest, MadeHiddenWithTheWaitViewAndWatchesOnlyOnceOnTheStage) {
  auto m = monitor();
  EXPECT_FALSE(m->visible());
  EXPECT_EQ(views(), "wait ");
  EXPECT_EQ(text("loadedTxt"), "");
  EXPECT_EQ(text("totalTxt"), "");
  EXPECT_EQ(text("progressTxt"), "0%");
  EXPECT_TRUE(fake->transfers().empty()) << "nothing is probed off the stage";
  placed();
  ASSERT_EQ(fake->open(), (Strings{kSite}));
  EXPECT_EQ(fake->transfers()[0].method, rt::HttpMethod::probe);
}

TEST_F(NetworkMonitorTest, UnreachableShowsTheHintAndARetryWaitsFiveSecondsBeforeItComesBack) {
  placed();
  siteUnreachable();
  EXPECT_EQ(views(), "hint ");
  monitor()->show();
  tapOn(*monitor()->retryButton());
  EXPECT_EQ(views(), "wait ");
  EXPECT_EQ(fake->open().size(), 0u) << "the retry asks the watch for nothing";
  // The wait runs on a timer of its own: 1 ms before its end nothing has changed, and the last
  // millisecond brings the hint back without a new report.
  rt.advanceBy(game::NetworkMonitor::kRetryWaitMs - 1);
  EXPECT_EQ(views(), "wait ");
  rt.advanceBy(1);
  EXPECT_EQ(views(), "hint ");
}

TEST_F(NetworkMonitorTest, AReachableReportDuringARetryEndsInProgressForGoodAndSaysSoOnce) {
  auto m = placed();
  int oks = 0;
  m->addEventListener(game::NetworkMonitor::kNetworkOK, rt::ListenerKey::of(this, 1), [&](rt::Event&) { ++oks; });
  siteUnreachable();
  m->show();
  // The retry's wait then runs past the watch's next probe.
  rt.advanceBy(rt::Reachability::kRecheckMs - game::NetworkMonitor::kRetryWaitMs + 1000);
  tapOn(*m->retryButton());
  rt.advanceBy(game::NetworkMonitor::kRetryWaitMs - 1000);
  ASSERT_EQ(fake->open().size(), 1u);
  ASSERT_EQ(views(), "wait ");
  siteReachable();
  EXPECT_EQ(views(), "progress ");
  EXPECT_TRUE(m->avaliable());
  EXPECT_FALSE(m->watching());
  rt.advanceBy(5 * rt::Reachability::kRecheckMs);
  EXPECT_EQ(views(), "progress ") << "the hint does not come back";
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(fake->transfers().size(), 2u) << "no probe after the site was reached";
}

TEST_F(NetworkMonitorTest, TheCloseButtonHidesItWhileTheWatchGoesOn) {
  auto m = placed();
  m->show();
  tapOn(*m->closeButton());
  EXPECT_FALSE(m->visible());
  siteUnreachable();
  rt.advanceBy(rt::Reachability::kRecheckMs);
  EXPECT_TRUE(m->watching());
  EXPECT_EQ(fake->open().size(), 1u);
  m->show();
  EXPECT_TRUE(m->visible());
  EXPECT_EQ(views(), "hint ") << "shown again, it shows the current view";
}

struct ProgressCase {
  double loaded, total;
  const char *loadedTxt, *totalTxt, *percent;
  // The bar's frames start at 1, so 0% shows frame 1.
  int frame;
};

TEST_F(NetworkMonitorTest, ProgressShowsBytesPercentAndTheBarFrame) {
  auto m = monitor();
  // The rows share one monitor, and their order matters: the last has no total and keeps the 100%
  // of the row before it, where 2048 of 1024 would be 200% and is capped.
  const std::vector<ProgressCase> cases{
      {512, 1024, "512", "/1024", "50%", 50}, {1, 200, "1", "/200", "1%", 1},  // 0.5 rounds up
      {0, 1000, "0", "/1000", "0%", 1},       {2048, 1024, "2048", "/1024", "100%", 100},
      {300, 0, "300", "", "100%", 100},  // unknown total: percentage as it was
  };
  for (const auto& c : cases) {
    m->setProgress(c.loaded, c.total);
    EXPECT_EQ(text("loadedTxt"), c.loadedTxt);
    EXPECT_EQ(text("totalTxt"), c.totalTxt) << c.loaded << "/" << c.total;
    EXPECT_EQ(text("progressTxt"), c.percent) << c.loaded << "/" << c.total;
    EXPECT_EQ(m->progressBar()->currentFrame(), c.frame) << c.loaded << "/" << c.total;
  }
}

TEST_F(NetworkMonitorTest, LaysOutOnTheStageAndOnEveryResize) {
  auto m = placed();
  auto& fit = game::ScreenSolution::getInstance();
  // The monitor is already on the stage, so this update alone has to redo its layout. The backdrop
  // takes both factors, 1920 x 0.5 = 960 and 1080 x 0.667 = 720, while the views and the button
  // take the smaller one and keep their shape. The centre is 960 / 2 = 480 and 720 / 2 = 360.
  fit.update(960, 720);  // scale 0.5, stretched 0.5 x 0.667
  EXPECT_DOUBLE_EQ(m->closeButton()->x(), 45);
  EXPECT_DOUBLE_EQ(m->closeButton()->y(), 43);
  EXPECT_DOUBLE_EQ(m->closeButton()->scaleX(), 0.5);
  auto bg = m->getChildByName("bg");
  EXPECT_DOUBLE_EQ(bg->scaleX(), fit.scaleX);
  EXPECT_DOUBLE_EQ(bg->scaleY(), fit.scaleY);
  EXPECT_DOUBLE_EQ(bg->x(), 480);
  EXPECT_DOUBLE_EQ(bg->y(), 360);
  for (const auto& view : {m->waitView(), m->hintView(), m->loadingProgressView()}) {
    EXPECT_DOUBLE_EQ(view->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(view->x(), 480);
    EXPECT_DOUBLE_EQ(view->y(), 360);
  }
  EXPECT_NEAR(bg->stageBounds().width, 960, 1e-6) << "the backdrop fills the screen";
  EXPECT_NEAR(bg->stageBounds().height, 720, 1e-6);
}

}  // namespace
