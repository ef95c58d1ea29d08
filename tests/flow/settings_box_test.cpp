/*
 * Opens the settings box and checks how its two sliders set the sound levels: style 1 the music,
 * style 2 the game sounds. A press or drag on a bar moves the knob, whose place from -230 to 230
 * becomes a level from 0 to 1, read back through SoundPlayControl. Those levels are static, so a
 * test that needs a known start sets them before start(), and the box's creation then overwrites
 * them.
 */
#include "game/clips/flow/settings_box.h"

#include "flow_fixture.h"
#include "game/clips/flow/back_button.h"
#include "game/clips/flow/settings_button.h"
#include "game/cui/control/sound_play_control.h"

namespace {

using game::SoundPlayControl;

struct SettingsBoxTest : FlowTest {
  std::shared_ptr<game::SettingsBox> box() { return root->settingsBox(); }
  // Opens the box and lets its tweens finish.
  void open() {
    box()->show();
    rt.advanceBy(700);
  }
  // Bar coordinates have 0 in the middle, so x can be given in the knob's own range, or beyond it
  // to test the limits.
  rt::Point onBar(int style, double x) { return box()->bar(style)->localToGlobal({x, 0}); }
};

TEST_F(SettingsBoxTest, ItsCreationSetsTheLevelsOfTheRunWhateverWasSetBefore) {
  game::GameData::init(rt.stage());
  SoundPlayControl::vol_bg(1);
  SoundPlayControl::vol_game(0.2);
  start();
  // The knob's start place gives this level: -144.7 + 230 = 85.3, out of a bar length of 460.
  EXPECT_DOUBLE_EQ(SoundPlayControl::bgvol(), 85.3 / 460);
  EXPECT_DOUBLE_EQ(SoundPlayControl::gamevol(), 0.5);
  EXPECT_DOUBLE_EQ(box()->knobOf(1)->x(), -144.7);
  EXPECT_DOUBLE_EQ(box()->knobOf(2)->x(), 0);
  EXPECT_FALSE(box()->visible());
  EXPECT_FALSE(root->settingsButton()->visible()) << "the buttons on the root clip hide themselves too";
  EXPECT_FALSE(root->backButton()->visible());
  SoundPlayControl::playSoundMethod("man", "red");
  EXPECT_TRUE(sounds.back().starts_with("play man red loops=0 start=0 vol=0.75")) << "the voice at 1.5 times";
}

TEST_F(SettingsBoxTest, TheSettingsButtonOpensTheBoxWithItsTweens) {
  start();
  auto set = root->settingsButton();
  set->setVisible(true);
  tapOn(*set);
  EXPECT_TRUE(sounds.back().starts_with("play games click"));
  EXPECT_TRUE(box()->visible());
  EXPECT_DOUBLE_EQ(box()->backdrop()->alpha(), 0);
  // Checked before time moves on, so these are the values the tweens start from: backdrop clear,
  // panel above the screen.
  EXPECT_DOUBLE_EQ(box()->panel()->y(), -1200);
  rt.advanceBy(300);
  EXPECT_GT(box()->panel()->y(), -1200);
  EXPECT_LT(box()->panel()->y(), 0);
  rt.advanceBy(350);
  EXPECT_DOUBLE_EQ(box()->backdrop()->alpha(), 1);
  EXPECT_DOUBLE_EQ(box()->panel()->y(), 0);
}

struct DragCase {
  int style;
  std::function<double()> level;
};

TEST_F(SettingsBoxTest, ADragHoldsTheKnobWithinTheBarAndSetsItsLevel) {
  const std::vector<DragCase> cases = {{1, [] { return SoundPlayControl::bgvol(); }},
                                       {2, [] { return SoundPlayControl::gamevol(); }}};
  start();
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    auto knob = box()->knobOf(c.style);
    rt.press(onBar(c.style, 100));
    EXPECT_EQ(box()->style(), c.style);
    EXPECT_DOUBLE_EQ(knob->x(), 100);
    // 100 + 230 = 330 of 460. Beyond either end the knob is held at the limit, so the level stays
    // within 0 and 1.
    EXPECT_DOUBLE_EQ(c.level(), 330.0 / 460);
    rt.move(onBar(c.style, -900));
    EXPECT_DOUBLE_EQ(knob->x(), -230);
    EXPECT_DOUBLE_EQ(c.level(), 0);
    rt.move(onBar(c.style, 900));
    EXPECT_DOUBLE_EQ(knob->x(), 230);
    EXPECT_DOUBLE_EQ(c.level(), 1);
    rt.release(onBar(c.style, 900));
    rt.move(onBar(c.style, 0));
    EXPECT_DOUBLE_EQ(knob->x(), 230) << "the release ends the drag";
  }
}

TEST_F(SettingsBoxTest, TheMusicThatPlaysTakesTheSliderLevelAtOnce) {
  start();
  toStart();
  open();
  const auto mark = sounds.size();
  rt.press(onBar(1, 0));
  rt.release(onBar(1, 0));
  // The middle of the bar is 230 / 460 = 0.5. No time passes between press and check, so the line
  // carries the present time.
  EXPECT_EQ(sounds[mark], "vol bg bgm1 0.5 @" + std::to_string(rt.now()));
}

TEST_F(SettingsBoxTest, APressOnTheBackdropClosesTheBoxAtOnce) {
  start();
  box()->show();
  // Still within the opening tweens, so the box must also close while it is moving.
  rt.advanceBy(200);
  rt.press({40, 1040});
  // Checked before the release: the press alone closes the box.
  EXPECT_FALSE(box()->visible());
  rt.release({40, 1040});
  open();
  rt.press(onBar(2, 0));
  EXPECT_TRUE(box()->visible()) << "a press on the panel does not close it";
}

}  // namespace
