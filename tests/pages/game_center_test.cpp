/*
 * Opens the more-apps page through the parental gate and checks its language, layout, links and
 * cover rotation. A test first calls `start`, which delivers the configuration and resources, and
 * then `openPage`, which asks for the page and answers the gate. Taps end in recorded addresses
 * and log lines, not in a browser. The rotation is followed through `step`, `times` and
 * `curCoverId` while the test moves the clock.
 */
#include "game/controller/game_center.h"

#include "pages/pages_fixture.h"

namespace {

using game::GameCenter;

class GameCenterTest : public PagesTest {
 protected:
  std::shared_ptr<rt::DisplayObject> view() { return layerChild(game::kGameCenterName); }
  std::shared_ptr<rt::MovieClip> covers() { return moreApps().part("covers"); }
  std::shared_ptr<rt::DisplayObjectContainer> apps() {
    return moreApps().content()->child<rt::DisplayObjectContainer>("apps");
  }
  std::shared_ptr<rt::DisplayObjectContainer> item(const std::string& name) {
    return apps()->child<rt::DisplayObjectContainer>(name);
  }
  std::shared_ptr<rt::DisplayObjectContainer> rateView() {
    return moreApps().content()->child<rt::DisplayObjectContainer>("rateView");
  }
  // Asking for the page just brings up the gate; the page itself shows after the right answer and
  // the gate's delay.
  void openPage() {
    manager().showMoreApps();
    passGate();
  }
  // Drags the page until the object's middle is on the screen's upper part.
  void bringIntoView(const rt::DisplayObject& object) {
    // A drag covers 700 pixels at most, so it stays on the screen. If the page follows the finger,
    // a middle at 2000 goes to 1300 and then to 600, where the loop ends. Five rounds are the
    // limit, in case the page reaches its end first.
    for (int i = 0; i < 5 && object.stageBounds().center().y > 800; ++i)
      scrollUp(std::min(700.0, object.stageBounds().center().y - 500));
    rt.runFrames(2);
    // `tap` presses the object's middle, which therefore has to lie on the 1080 pixel high stage.
    ASSERT_LT(object.stageBounds().center().y, 1080);
    ASSERT_GT(object.stageBounds().center().y, 0);
  }
  // Runs frames until the rotation reaches the step, at most a minute.
  void runUntilStep(int step) {
    // 1500 frames of 40 ms make the minute. If the rotation is already in the step, no frame runs.
    for (int i = 0; i < 1500 && moreApps().step() != step; ++i) rt.runFrames(1);
    ASSERT_EQ(moreApps().step(), step);
  }
};

TEST_F(GameCenterTest, TheGateOpensThePageWithTheFirstCoverAndTheDevicesLanguage) {
  start(config(), 1920, 1080, "zh-CN");
  manager().showMoreApps();
  EXPECT_FALSE(view()->visible());
  passGate();
  ASSERT_TRUE(view()->visible());
  EXPECT_EQ(moreApps().view(), view());
  EXPECT_DOUBLE_EQ(moreApps().content()->y(), 0);
  // This frame comes from the configuration; the frames checked below follow the language.
  EXPECT_EQ(covers()->currentFrame(), 2) << "the first cover's frame";
  EXPECT_EQ(moreApps().part("btnDownload")->currentFrame(), 2);
  EXPECT_EQ(rateView()->child<rt::MovieClip>("doulike")->currentFrame(), 2);
  EXPECT_EQ(rateView()->child<rt::MovieClip>("btnRate")->currentFrame(), 2);
  EXPECT_EQ(item("appDino")->child<rt::MovieClip>("dl")->currentFrame(), 2);
  EXPECT_EQ(item("appDino")->child<rt::MovieClip>("desc")->currentFrame(), 2);
  EXPECT_TRUE(moreApps().rotating());
}

TEST_F(GameCenterTest, TheAppsLieInTwoColumnsInTheirOrderWithTheRateBlockUnderThem) {
  start();
  openPage();
  // Item i lies at x = (i % 2) * 978 and y = (i / 2) * 394. "appNowhere" is third in the
  // configuration but has no item on the page and takes no place, so "appDino" moves up to i = 2,
  // at 0, 394. "appSpace" is i = 4, at 0, 788.
  const std::pair<const char*, rt::Point> placed[] = {{"appOcean", {0, 0}},
                                                      {"appFarm", {978, 0}},
                                                      {"appDino", {0, 394}},
                                                      {"appTrain", {978, 394}},
                                                      {"appSpace", {0, 788}}};
  for (const auto& [name, at] : placed) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(item(name));
    EXPECT_DOUBLE_EQ(item(name)->x(), at.x);
    EXPECT_DOUBLE_EQ(item(name)->y(), at.y);
  }
  EXPECT_EQ(apps()->getChildByName("appMusic"), nullptr) << "an item the configuration does not name is gone";
  EXPECT_EQ(apps()->numChildren(), 5);
  EXPECT_TRUE(logged("[GameCenter] the page has no item \"appNowhere\"; left out"));
  const rt::Rect list = apps()->getBounds(*moreApps().content());
  EXPECT_DOUBLE_EQ(rateView()->y(), list.bottom()) << "right under the list's lowest edge";
  // Five items in two columns need three rows, the last one half empty.
  EXPECT_DOUBLE_EQ(rateView()->y(), apps()->y() + 3 * 394);
  // The lowest position puts the content's bottom edge at 1090, ten pixels past the screen. A
  // height of 2000 would give -910.
  EXPECT_DOUBLE_EQ(moreApps().scroller()->minVal(), 1080 + 10 - moreApps().content()->height());
  EXPECT_DOUBLE_EQ(moreApps().scroller()->maxVal(), 0);
}

struct TapCase {
  const char* what;
  bool android;
  const char* opens;  // none: nothing opens
};
// GoogleTest calls this to print the parameter in its messages.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what << (c.android ? " on Android" : " elsewhere"); }

class GameCenterTapTest : public GameCenterTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GameCenterTapTest, EachPartOpensItsOwnAddress) {
  const TapCase& c = GetParam();
  // Set ahead of `start`, so the page is built and used under the same platform.
  if (c.android) rt.get<rt::Device>().setManufacturer("Android");
  start();
  openPage();
  const std::string what = c.what;
  // The case's text selects the target: an item name with ".dl" means its download button, the
  // bare name its description. "appTrain.dl" loses its last three characters to give "appTrain".
  std::shared_ptr<rt::DisplayObject> target;
  if (what == "cover")
    target = covers();
  else if (what == "download")
    target = moreApps().part("btnDownload");
  else if (what == "rate")
    target = rateView()->getChildByName("btnRate");
  else if (what.ends_with(".dl"))
    target = item(what.substr(0, what.size() - 3))->getChildByName("dl");
  else
    target = item(what)->getChildByName("desc");
  ASSERT_TRUE(target);
  bringIntoView(*target);
  tap(*target);
  // The whole list is compared, so a second opening fails as well, and a null address requires an
  // empty list.
  EXPECT_EQ(opened, c.opens ? Strings{c.opens} : Strings{});
}

// On Android the cover and an item's description open nothing, while the download buttons still
// do; elsewhere all of them open their links.
INSTANTIATE_TEST_SUITE_P(
    Parts, GameCenterTapTest,
    ::testing::Values(TapCase{"download", false, "https://store.example/cover/farm"},
                      TapCase{"download", true, "https://store.example/cover/farm"},
                      TapCase{"cover", false, "https://store.example/cover/farm"}, TapCase{"cover", true, nullptr},
                      TapCase{"appTrain.dl", false, "https://store.example/app/train"},
                      TapCase{"appTrain.dl", true, "https://store.example/app/train"},
                      TapCase{"appDino", false, "https://store.example/app/dino"}, TapCase{"appDino", true, nullptr},
                      TapCase{"appSpace.dl", true, "https://store.example/app/space"},
                      TapCase{"rate", false, "https://store.example/rate/shapewalk"}),
    [](const ::testing::TestParamInfo<TapCase>& param) {
      std::string name = std::string(param.param.what) + (param.param.android ? "_android" : "_desktop");
      // Test names may hold only letters, digits and underscores, so "appTrain.dl" becomes
      // "appTrain_dl_android".
      for (char& ch : name)
        if (ch == '.') ch = '_';
      return name;
    });

TEST_F(GameCenterTest, AnUnsafeAddressFromTheConfigurationIsRefused) {
  start(config({{"rate", "file:///etc/passwd"}}));
  openPage();
  auto rate = rateView()->getChildByName("btnRate");
  bringIntoView(*rate);
  tap(*rate);
  // The request is traced even though it is refused; `opened` stays empty because the launcher is
  // not reached.
  EXPECT_EQ(urls(), (Strings{"file:///etc/passwd"}));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(logged("url refused"));
}

TEST_F(GameCenterTest, ACoverWaitsFiveSecondsFadesOutAndTheNextFadesIn) {
  start();
  openPage();
  // The checks lie 100 ms before and after the five seconds, which leaves two and a half frames of
  // 40 ms on either side.
  rt.advanceBy(4900);
  EXPECT_EQ(moreApps().step(), GameCenter::STEP_WAIT);
  EXPECT_DOUBLE_EQ(covers()->alpha(), 1);
  rt.advanceBy(200);
  EXPECT_EQ(moreApps().step(), GameCenter::STEP_FADE_OUT);
  EXPECT_LT(covers()->alpha(), 1);
  // The old cover stays up while it fades; the picture changes when the fade-in begins.
  EXPECT_EQ(covers()->currentFrame(), 2);

  runUntilStep(GameCenter::STEP_FADE_IN);
  // The index has moved on by the first frame of the fade-in, together with the picture and the
  // link.
  EXPECT_EQ(moreApps().curCoverId(), 1);
  EXPECT_EQ(covers()->currentFrame(), 4);
  EXPECT_LT(covers()->alpha(), 0.1);
  tap(*moreApps().part("btnDownload"));
  EXPECT_EQ(opened, (Strings{"https://store.example/cover/park"})) << "the new cover's link during the fade-in";

  runUntilStep(GameCenter::STEP_WAIT);
  EXPECT_DOUBLE_EQ(covers()->alpha(), 1);
  EXPECT_DOUBLE_EQ(moreApps().times(), GameCenter::kWaitMs);
  runUntilStep(GameCenter::STEP_FADE_IN);
  // Passing through the wait is needed: `runUntilStep` would return at once if it were asked for
  // the step it is in.
  runUntilStep(GameCenter::STEP_WAIT);
  runUntilStep(GameCenter::STEP_FADE_IN);
  // The indexes ran 0, 1, 2 over three covers, so the third change wraps round to 0.
  EXPECT_EQ(moreApps().curCoverId(), 0) << "after the last cover the first";
  EXPECT_EQ(covers()->currentFrame(), 2);
}

TEST_F(GameCenterTest, WithOneCoverTheRotationFadesItOutAndInAgain) {
  start(config({{"covers", {{{"frame", 3}, {"link", "https://store.example/cover/space"}}}}}));
  openPage();
  // The next cover after index 0 is index 0 again, yet the fade still runs in full.
  runUntilStep(GameCenter::STEP_FADE_IN);
  EXPECT_EQ(moreApps().curCoverId(), 0);
  EXPECT_EQ(covers()->currentFrame(), 3);
  EXPECT_LT(covers()->alpha(), 0.1);
  runUntilStep(GameCenter::STEP_WAIT);
  EXPECT_DOUBLE_EQ(covers()->alpha(), 1);
}

TEST_F(GameCenterTest, CloseHidesThePageAndTheRotationGoesOnWhereItStopped) {
  start();
  openPage();
  // Moves the page away from its top, so that the check for 0 after reopening means something.
  scrollUp(400);
  rt.advanceBy(2000);
  tap(*moreApps().view()->getChildByName("btnClose"));
  EXPECT_FALSE(view()->visible());
  EXPECT_FALSE(moreApps().rotating());
  const double left = moreApps().times();
  rt.advanceBy(10000);
  EXPECT_DOUBLE_EQ(moreApps().times(), left) << "the rotation stands still while hidden";
  EXPECT_EQ(moreApps().step(), GameCenter::STEP_WAIT);
  openPage();
  EXPECT_TRUE(view()->visible());
  EXPECT_DOUBLE_EQ(moreApps().content()->y(), 0);
  rt.runFrames(3);
  // Less than the stored rest proves that the wait resumed; a wait begun anew would be near its
  // full length.
  EXPECT_LT(moreApps().times(), left);
}

TEST_F(GameCenterTest, WhileTheTickerIsPausedTheRotationStandsStill) {
  start();
  openPage();
  rt.advanceBy(1000);
  // The ticker is a shared instance, so the pause is lifted again before the test ends.
  game::Ticker::getInstance().setPaused(true);
  const double left = moreApps().times();
  rt.advanceBy(8000);
  EXPECT_DOUBLE_EQ(moreApps().times(), left);
  game::Ticker::getInstance().setPaused(false);
  rt.advanceBy(200);
  EXPECT_LT(moreApps().times(), left);
}

TEST_F(GameCenterTest, WithoutCoversThePageOpensAndTheDownloadButtonOnlyLogs) {
  // The one entry has text where a number belongs and is dropped, which leaves the cover list
  // empty.
  start(config({{"covers", {{{"frame", "two"}}}}}));
  openPage();
  EXPECT_TRUE(view()->visible());
  EXPECT_TRUE(logged("[GameCenter] \"covers\" entry 0 has no frame number; left out"));
  tap(*moreApps().part("btnDownload"));
  // Longer than a cover's wait, so a rotation would have come due in this time.
  rt.advanceBy(8000);
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(logged("[GameCenter] no cover to download"));
}

TEST_F(GameCenterTest, TheLayoutFollowsTheScreen) {
  start(config(), 1280, 960);
  openPage();
  auto close = moreApps().view()->getChildByName("btnClose");
  // The first size repeats the starting one; the second is larger and has another aspect ratio.
  for (const auto& [w, h] : {std::pair{1280.0, 960.0}, std::pair{2560.0, 1200.0}}) {
    rt.resize(static_cast<int>(w), static_cast<int>(h));
    game::ScreenSolution::getInstance().update(w, h);
    // Content and close button scale with the width alone, the background's height with the
    // screen's. At 1280 x 960 that is 0.667 against 0.889, and the button's x is 79 * 0.667, about
    // 52.7.
    const double scale = w / 1920;
    EXPECT_DOUBLE_EQ(moreApps().content()->scaleX(), scale);
    EXPECT_DOUBLE_EQ(moreApps().view()->getChildByName("bg")->scaleY(), h / 1080);
    EXPECT_DOUBLE_EQ(close->scaleX(), scale);
    EXPECT_DOUBLE_EQ(close->x(), 79 * scale);
    EXPECT_DOUBLE_EQ(close->y(), 81 * scale);
  }
}

}  // namespace
