#include "game/clips/flow/world_menu.h"

#include "flow_fixture.h"
#include "game/clips/flow/back_button.h"
#include "game/clips/flow/settings_button.h"

namespace {

struct WorldMenuTest : FlowTest {
  std::shared_ptr<game::WorldMenu> menu() { return screen<game::WorldMenu>("menu"); }
  std::shared_ptr<rt::MovieClip> button(int n) { return menu()->child<rt::MovieClip>("bt" + std::to_string(n)); }
};

TEST_F(WorldMenuTest, WorldButtonsFlyInFromFiveTimesTheirPlaceAndStopAtTheirFrameOne) {
  start();
  toStart();
  ASSERT_GT(framesUntil([&] { return screen("intro")->currentFrame() == 214; }), 0);
  tapOn(*screen("intro")->getChildByName("bt"));
  untilLabel("select", 200);
  // Taken on the frame the label changes, as the fly-in times below count from the switch of
  // screens and not from the end of the fade.
  const auto switchedAt = rt.now();
  const std::vector<rt::Point> placed = {{300, 600}, {740, 600}, {1180, 600}, {1620, 600}};
  for (int n = 1; n <= 4; ++n) {
    const rt::Point p = placed[static_cast<std::size_t>(n - 1)];
    // Button 1, placed at (300, 600), must start at (1500, 3000), far off the screen.
    EXPECT_EQ((rt::Point{button(n)->x(), button(n)->y()}), (rt::Point{5 * p.x, 5 * p.y})) << n;
    EXPECT_EQ(button(n)->currentFrame(), 1);
    EXPECT_FALSE(button(n)->isPlaying());
  }
  // The path turns at 0.8 times the place, then comes back out to it.
  double nearest = button(2)->x();
  // Used to sample the button on each frame, not to wait for an event; the condition just ends the
  // sampling after 2.6 s.
  framesUntil([&] {
    nearest = std::min(nearest, button(2)->x());
    return rt.now() > switchedAt + 2600;
  });
  // 0.8 * 740 = 592. The tolerance of 1 is there because frames may step over the exact turning
  // point.
  EXPECT_NEAR(nearest, 0.8 * 740, 1);
  for (int n = 1; n <= 4; ++n) {
    const rt::Point p = placed[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ((rt::Point{button(n)->x(), button(n)->y()}), p) << n;
  }
}

struct WorldCase {
  int n;
  std::string world;
  std::string music;
};

// Each world in turn, coming back with the root clip's back button each time.
TEST_F(WorldMenuTest, EachWorldButtonOpensItsWorldAndTheBackButtonLeadsBackWithItsMusic) {
  const std::vector<WorldCase> cases = {
      {1, "LandWorld", "bgm2"}, {2, "OceanWorld", "bgm3"}, {3, "ParkWorld", "bgm3"}, {4, "DinoIslandWorld", "bgm3"}};
  start();
  toSelect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.world);
    auto set = root->settingsButton();
    set->setVisible(true);
    rt.advanceBy(2500);
    auto bt = button(c.n);
    auto mark = sounds.size();
    tapOn(*bt);
    EXPECT_EQ(playsSince(mark),
              (Strings{"play warn qm9 loops=0 start=0 vol=0.5", "play games click loops=0 start=0 vol=0.5"}));
    // The tap shrinks the button at once; the pulse is back at full size within 500 ms, well
    // before the fade.
    EXPECT_DOUBLE_EQ(bt->scaleX(), 0.9);
    rt.advanceBy(500);
    EXPECT_DOUBLE_EQ(bt->scaleX(), 1);
    rt.advanceBy(499);
    EXPECT_FALSE(fading());
    // 500 + 499 + 1 ms make the full second between tap and fade, so one millisecond earlier
    // nothing may fade.
    rt.advanceBy(1);
    EXPECT_TRUE(fading());
    EXPECT_TRUE(set->visible()) << "hidden only at the switch";
    untilLabel("game" + std::to_string(c.n), 20);
    EXPECT_FALSE(set->visible());
    ASSERT_NE(root->nowgame(), nullptr);
    EXPECT_EQ(root->nowgame()->className(), c.world);
    // The world's music is the last play line, after the two button sounds counted from the same
    // mark.
    EXPECT_EQ(playsSince(mark).back(), "play bg " + c.music + " loops=1000 start=0 vol=0.1854");
    auto back = root->backButton();
    EXPECT_TRUE(back->visible()) << "the world shows the back button";
    throughFade();

    root->nowgame()->pauseGame();
    root->nowgame()->continueGame();
    EXPECT_TRUE(logged(c.world + " (stand-in): pauseGame"));
    EXPECT_TRUE(logged(c.world + " (stand-in): continueGame"));

    mark = sounds.size();
    tapOn(*back);
    EXPECT_EQ(playsSince(mark), Strings{"play games click loops=0 start=0 vol=0.5"});
    EXPECT_FALSE(back->visible());
    EXPECT_TRUE(logged(c.world + " (stand-in): stopWork"));
    untilLabel("select", 20);
    throughFade();
    // The click is the one play line since the tap, so the menu starts no music of its own on the
    // way back.
    EXPECT_EQ(playsSince(mark).size(), 1u) << "no music changed";
    EXPECT_NE(std::find(playing().begin(), playing().end(), "bg " + c.music), playing().end());
  }
}

TEST_F(WorldMenuTest, AButtonTakenWhileItFliesInOpensItsWorldAndFliesOn) {
  start();
  toSelect();
  // 300 ms after the fade the button is still in flight; the tap aims at where it is now.
  rt.advanceBy(300);
  auto bt = button(3);
  tapOn(*bt);
  EXPECT_TRUE(menu()->worldTaken());
  const double x = bt->x();
  // One millisecond short of the switch, so movement and pulse are seen while the choice is
  // pending.
  rt.advanceBy(999);
  EXPECT_NE(bt->x(), x) << "the fly-in goes on";
  EXPECT_DOUBLE_EQ(bt->scaleX(), 1) << "and the pulse ran";
  rt.advanceBy(1);
  throughFade();
  EXPECT_EQ(root->currentLabel(), "game3");
}

TEST_F(WorldMenuTest, OnceAWorldButtonIsTakenNothingElseOnTheMenuIs) {
  start();
  toSelect();
  rt.advanceBy(2500);
  const auto mark = sounds.size();
  tapOn(*button(2));
  tapOn(*button(4));
  tapOn(*menu()->backButton());
  EXPECT_EQ(playsSince(mark).size(), 2u) << "qm9 and one click";
  EXPECT_TRUE(menu()->visible());
  rt.advanceBy(1000);
  throughFade();
  EXPECT_EQ(root->currentLabel(), "game2");
  // Long enough for a second choice to come through, had one of the refused taps been kept for
  // later.
  rt.advanceBy(5000);
  EXPECT_EQ(root->currentLabel(), "game2");
  EXPECT_FALSE(fading());
}

}  // namespace
