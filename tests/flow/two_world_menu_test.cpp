/*
 * Places the menu with two world buttons on the root clip and checks when the buttons wake, how
 * they answer the finger and where they lead. Waking goes in steps of time: the inner animations
 * start first, then the buttons move to frame 2 and take input. After a tap the menu waits two
 * seconds before the fade to the park begins.
 */
#include "game/clips/flow/two_world_menu.h"

#include "flow_fixture.h"
#include "game/clips/flow/settings_button.h"

namespace {

struct TwoWorldMenuTest : FlowTest {
  // Laid on the world menu's frame, as a direct child of the root clip.
  std::shared_ptr<game::TwoWorldMenu> place() {
    // Jumps straight to the label instead of playing logo and intro, so no earlier taps or clicks
    // are in the trace.
    root->gotoAndStop("select");
    std::shared_ptr<game::TwoWorldMenu> menu;
    rt.call([&] {
      menu = rt.library().createAs<game::TwoWorldMenu>("TwoWorldMenu");
      root->addChild(menu);
    });
    return menu;
  }
  static std::shared_ptr<rt::MovieClip> movOf(const std::shared_ptr<rt::MovieClip>& bt) {
    return bt->child<rt::MovieClip>("mov");
  }
};

TEST_F(TwoWorldMenuTest, ItsButtonsWakeAfterTheirAnimationsAndGlowUnderTheFinger) {
  start();
  auto menu = place();
  auto [bt1, bt2] = menu->buttons();
  for (const auto& bt : {bt1, bt2}) {
    EXPECT_FALSE(bt->isPlaying());
    EXPECT_FALSE(movOf(bt)->isPlaying());
  }
  tapOn(*bt1);
  EXPECT_FALSE(heard("play games click")) << "asleep";
  rt.advanceBy(600);
  EXPECT_TRUE(movOf(bt1)->isPlaying());
  EXPECT_TRUE(movOf(bt2)->isPlaying());
  EXPECT_EQ(bt1->currentFrame(), 1);
  // 1600 ms after placing, the buttons are awake; a test that taps them has to wait this long
  // first.
  rt.advanceBy(1000);
  EXPECT_EQ(bt1->currentFrame(), 2);
  EXPECT_EQ(bt2->currentFrame(), 2);

  // A move without a press is enough for the glow and the growth, and moving off undoes both.
  rt.move(bt2->stageBounds().center());
  EXPECT_DOUBLE_EQ(bt2->scaleX(), 1.05);
  ASSERT_TRUE(bt2->glow());
  EXPECT_EQ(bt2->glow()->color, 0xFFFF00u);
  EXPECT_DOUBLE_EQ(bt2->glow()->blurX, 20);
  EXPECT_DOUBLE_EQ(bt2->glow()->strength, 4);
  rt.move({960, 1000});
  EXPECT_DOUBLE_EQ(bt2->scaleX(), 1);
  EXPECT_FALSE(bt2->glow());
}

// Either button opens the amusement park.
TEST_F(TwoWorldMenuTest, EitherButtonIsTakenOnceAndOpensThePark) {
  for (int clicked : {1, 2}) {
    SCOPED_TRACE(clicked);
    start();
    auto menu = place();
    root->settingsButton()->setVisible(true);
    rt.advanceBy(1600);
    auto buttons = menu->buttons();
    auto bt = buttons[static_cast<std::size_t>(clicked - 1)];
    const auto mark = sounds.size();
    tapOn(*bt);
    // The index picks the other button: 2 - 1 = 1 for the first, 2 - 2 = 0 for the second. Its tap
    // must add no sound.
    tapOn(*buttons[static_cast<std::size_t>(2 - clicked)]);
    EXPECT_EQ(bt->currentFrame(), 3);
    EXPECT_EQ(playsSince(mark),
              (Strings{"play warn qm9 loops=0 start=0 vol=0.5", "play games click loops=0 start=0 vol=0.5"}));
    for (const auto& b : buttons) EXPECT_FALSE(b->mouseEnabled());
    rt.advanceBy(1999);
    EXPECT_FALSE(fading());
    rt.advanceBy(1);
    untilLabel("game3", 20);
    EXPECT_FALSE(root->settingsButton()->visible());
    throughFade();
    // The next round's start() makes a new root clip, so the old one leaves the stage first.
    rt.stage().removeChild(root.get());
  }
}

}  // namespace
