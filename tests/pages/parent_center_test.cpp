/*
 * Drives the parent page from the manager through the gate to the page's buttons, scroller and
 * layout. Each test calls start() first, then openPage(), which shows the page and answers the
 * gate; the last test skips openPage() to see the controller without a view. What a tap did is
 * read from two lists: urls() holds the addresses that were asked for, opened those that were
 * really launched, so a refused address shows up in the first alone.
 */
#include "game/controller/parent_center.h"

#include "pages/pages_fixture.h"

namespace {

using game::ParentCenter;

class ParentCenterTest : public PagesTest {
 protected:
  // Looks the page up by name in its layer, apart from the pointer the controller holds, so it
  // also works before the page was ever shown.
  std::shared_ptr<rt::DisplayObject> view() { return layerChild(game::kParentCenterName); }
  std::shared_ptr<rt::DisplayObject> button(const std::string& name) {
    // Callers dereference the result at once, so the name has to exist in the content view.
    return parents().contentView()->getChildByName(name);
  }
  // The gate has to be passed on every show, also when the page was open before.
  void openPage() {
    manager().showParentCenter();
    passGate();
  }
};

TEST_F(ParentCenterTest, TheRightAnswerAtTheGateOpensThePageAtItsTop) {
  start();
  EXPECT_FALSE(view()->visible()) << "hidden until asked for";
  manager().showParentCenter();
  EXPECT_TRUE(gate().view()->visible());
  EXPECT_FALSE(view()->visible()) << "the gate comes first";
  passGate();
  EXPECT_FALSE(gate().view()->visible());
  ASSERT_TRUE(view()->visible());
  EXPECT_EQ(parents().view(), view());
  EXPECT_DOUBLE_EQ(parents().content()->y(), 0);
  EXPECT_EQ(parents().contentView()->currentFrame(), 1);
  EXPECT_TRUE(manager().contentLayer()->getChildIndex(gate().view().get()) >
              manager().contentLayer()->getChildIndex(view().get()))
      << "the gate lies over the pages";
}

TEST_F(ParentCenterTest, OnlyTheConfiguredButtonsOpenTheirAddressesAndAnUnsafeOneIsRefused) {
  start();
  openPage();
  struct Case {
    const char* button;
    const char* traced;  // none: the button does nothing
    bool launched;
  };
  const Case cases[] = {
      {"btnPrivacy", "https://www.shapewalk.example/privacy", true},
      {"btnTerms", "https://www.shapewalk.example/terms", true},
      {"btnContact", "javascript:alert(document.cookie)", false},
      {"btnWebsite", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The lists grow over the whole loop, so each case compares with the sizes just before its own
    // tap.
    const auto traced = urls().size();
    const auto launched = opened.size();
    tap(*button(c.button));
    if (c.traced) {
      ASSERT_EQ(urls().size(), traced + 1);
      EXPECT_EQ(urls().back(), c.traced);
    } else {
      EXPECT_EQ(urls().size(), traced);
    }
    EXPECT_EQ(opened.size(), launched + (c.launched ? 1 : 0));
  }
  EXPECT_TRUE(logged("url refused")) << "the javascript address never reaches the browser";
  EXPECT_EQ(opened, (Strings{"https://www.shapewalk.example/privacy", "https://www.shapewalk.example/terms"}));
  EXPECT_TRUE(view()->visible());
}

TEST_F(ParentCenterTest, TheFingerScrollsThePageAndAScrollIsNoTapOnTheButtonItBeganOn) {
  start();
  openPage();
  const auto scroller = parents().scroller();
  EXPECT_DOUBLE_EQ(scroller->maxVal(), 0);
  // The content's y runs from 0 down to the screen height less the page height, where the page's
  // bottom edge meets the screen's. A page 2000 high would give -920.
  EXPECT_DOUBLE_EQ(scroller->minVal(), 1080 - parents().view()->height());
  EXPECT_LT(scroller->minVal(), -500) << "the stand-in page is taller than the screen";

  scrollUp(800);
  rt.runFrames(2);
  // Ten steps of 80 make 800; the first counts only 40, which leaves -760.
  EXPECT_DOUBLE_EQ(parents().content()->y(), -(800 - 80 / 2))
      << "the first of ten steps, from the top bound, at half rate";
  EXPECT_FALSE(scroller->gliding()) << "the finger stood still before it let go";

  // The privacy button is now on screen; a drag that starts on it scrolls.
  const rt::Point on = button("btnPrivacy")->stageBounds().center();
  ASSERT_LT(on.y, 1080);
  scrollUp(100, on);
  // Away from the bound the full 100 counts: -760 - 100.
  EXPECT_DOUBLE_EQ(parents().content()->y(), -860);
  EXPECT_TRUE(opened.empty() && urls().empty());
  tap(*button("btnPrivacy"));
  EXPECT_EQ(opened, (Strings{"https://www.shapewalk.example/privacy"}));
}

TEST_F(ParentCenterTest, TheBackButtonHidesThePageAndTheNextShowStartsAtTheTop) {
  start();
  openPage();
  scrollUp(300);
  // Without this the 0 at the end would prove nothing, since the page might never have left its
  // top.
  ASSERT_LT(parents().content()->y(), -200);
  tap(*parents().view()->getChildByName("btnBack"));
  EXPECT_FALSE(view()->visible());
  openPage();
  EXPECT_TRUE(view()->visible());
  EXPECT_DOUBLE_EQ(parents().content()->y(), 0);
}

TEST_F(ParentCenterTest, TheLayoutFollowsTheScreenAndTheScrollBoundsStayAsInitMadeThem) {
  start(config(), 1280, 960);
  openPage();
  const double minVal = parents().scroller()->minVal();
  EXPECT_DOUBLE_EQ(minVal, 960 - parents().view()->height());
  auto back = parents().view()->getChildByName("btnBack");
  // At 1280 by 960 the scale is 2/3, but the back button's y is 113 * 960 / 1080, about 100.4; by
  // scale it would be about 75.3.
  auto check = [&](double w, double h) {
    const double scale = w / 1920;
    EXPECT_DOUBLE_EQ(parents().content()->scaleX(), scale);
    EXPECT_DOUBLE_EQ(parents().view()->getChildByName("bg")->scaleY(), h / 1080);
    EXPECT_DOUBLE_EQ(back->scaleX(), scale);
    EXPECT_DOUBLE_EQ(back->x(), 119 * w / 1920);
    EXPECT_DOUBLE_EQ(back->y(), 113 * h / 1080) << "placed by scaleY, not by scale";
  };
  check(1280, 960);
  rt.resize(1920, 800);
  game::ScreenSolution::getInstance().update(1920, 800);
  check(1920, 800);
  // Still 960 less the page height, though the screen is now 800 high; a fresh calculation would
  // give 160 less.
  EXPECT_DOUBLE_EQ(parents().scroller()->minVal(), minVal);
}

TEST_F(ParentCenterTest, ThePageShowsTheDevicesLanguageAndItsButtonsWorkThere) {
  start(config(), 1920, 1080, "zh-TW");
  openPage();
  EXPECT_EQ(parents().contentView()->currentFrame(), 3);
  tap(*button("btnTerms"));
  EXPECT_EQ(opened, (Strings{"https://www.shapewalk.example/terms"}));
}

TEST_F(ParentCenterTest, WithoutParentLinksThePageStillOpensAndNoButtonReacts) {
  start(config({{"parentMessage", "not a record"}}));
  openPage();
  EXPECT_TRUE(view()->visible());
  EXPECT_TRUE(logged("[ParentCenter] the configuration has no \"parentMessage\" record"));
  tap(*button("btnPrivacy"));
  EXPECT_TRUE(urls().empty());
}

TEST_F(ParentCenterTest, AnAddressThatIsNoTextIsLoggedAndNotOpened) {
  start(config({{"parentMessage", {{"btnPrivacy", 42}}}}));
  openPage();
  tap(*button("btnPrivacy"));
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(logged("[ParentCenter] the button \"btnPrivacy\" has no address to open"));
}

TEST_F(ParentCenterTest, AViewWithoutItsPartsIsRefusedAndShowNeedsAView) {
  start();
  // After start() the page is in its layer, but the controller has no view until init gets one.
  EXPECT_THROW(parents().show(), rt::Error);
  auto bare = rt.make<rt::Sprite>();
  EXPECT_THROW(parents().init(bare), rt::Error);
  EXPECT_THROW(parents().init(nullptr), rt::Error);
  // A refused init leaves nothing behind, neither the bare sprite nor part of it.
  EXPECT_EQ(parents().view(), nullptr);
}

}  // namespace
