/*
 * Checks that a back button is held near the top left corner of the visible stage, whatever the
 * window size. A resize starts a 300 ms wait, a further resize restarts it, and the button is
 * placed once when it runs out. The menu's button is also placed as soon as the menu shows.
 */
#include "game/clips/flow/back_button.h"

#include "flow_fixture.h"

namespace {

struct PinTest : FlowTest {
  rt::Point centreOnStage(const rt::DisplayObject& button) { return button.localToGlobal({0, 0}); }
};

// 2400 x 1080 fits the design space at scale 1.25, cut by 135 pixels at the top.
TEST_F(PinTest, OnAWideScreenTheBackButtonKeepsTenUnitsFromTheCorner) {
  start();
  fit(2400, 1080);
  auto back = root->backButton();
  rt.advanceBy(299);
  EXPECT_NE(centreOnStage(*back), (rt::Point{75, 75}));
  rt.advanceBy(1);
  // Half the 100 unit width plus the 10 unit margin puts the centre at 60 units, and 60 x 1.25 is
  // 75 pixels.
  EXPECT_EQ(centreOnStage(*back), (rt::Point{75, 75}));
  EXPECT_DOUBLE_EQ(back->stageBounds().width, 125) << "drawn 100 units wide around its centre";
  EXPECT_DOUBLE_EQ(back->scaleX(), 1);
}

TEST_F(PinTest, ARunOfResizesPinsOnce300MsAfterTheLast) {
  start();
  rt.advanceBy(1000);
  auto back = root->backButton();
  const rt::Point away{-500, -500};
  // The resizes come 100 ms apart, so a wait that was not restarted would end with this loop. The
  // last one has 100 ms behind it here, and 199 + 1 more complete its 300.
  for (auto [w, h] : {std::pair{2400, 1080}, std::pair{2000, 1200}, std::pair{2400, 1080}}) {
    fit(w, h);
    back->setPosition(away.x, away.y);
    rt.advanceBy(100);
  }
  EXPECT_NE(back->cornerPin().tid(), 0u);
  rt.advanceBy(199);
  EXPECT_EQ((rt::Point{back->x(), back->y()}), away) << "nothing pinned before 300 ms after the last";
  rt.advanceBy(1);
  EXPECT_EQ(centreOnStage(*back), (rt::Point{75, 75}));
  EXPECT_EQ(back->cornerPin().tid(), 0u);
  back->setPosition(away.x, away.y);
  rt.advanceBy(2000);
  EXPECT_EQ((rt::Point{back->x(), back->y()}), away) << "pinned once";
}

// The menu's own back button is a pinned one: at once, then after resizes.
TEST_F(PinTest, TheMenusBackButtonPinsAtOnceAndFollowsResizes) {
  start();
  fit(2400, 1080);
  toStart();
  auto intro = screen("intro");
  ASSERT_GT(framesUntil([&] { return intro->currentFrame() == 214; }), 0);
  tapOn(*intro->getChildByName("bt"));
  untilLabel("select", 200);
  EXPECT_EQ(centreOnStage(*screen("menu")->getChildByName("btback")), (rt::Point{75, 75}));
  fit(1920, 1080);
  rt.advanceBy(300);
  EXPECT_EQ(centreOnStage(*screen("menu")->getChildByName("btback")), (rt::Point{60, 60}));
}

}  // namespace
