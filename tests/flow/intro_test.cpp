/*
 * Plays the root clip from the logo into the intro and on to the menu, and checks the sounds,
 * frames and labels on the way. The tests run frames up to a known station with the fixture's
 * helpers, tap where needed, then read the sound trace or the clips' state. The trace covers the
 * whole run, so counts include sounds from the way there. The intro is looked up by name at each
 * use, because a return from the menu makes a new one.
 */
#include "flow_fixture.h"
#include "game/cui/control/sound_play_control.h"
#include "game/cui/events/dark_event.h"

namespace {

using game::SoundPlayControl;

struct IntroTest : FlowTest {
  std::shared_ptr<rt::MovieClip> intro() { return screen("intro"); }
  // The intro frame shown when the first sound line with the prefix came.
  int frameOfSound(const std::string& prefix) {
    // At least one frame runs before the trace is searched, so a prefix heard earlier would give a
    // later frame; ask for sounds in the order they come. Gives -1 when the frame limit passes
    // without it.
    return framesUntil([&] { return heard(prefix); }) > 0 ? intro()->currentFrame() : -1;
  }
};

TEST_F(IntroTest, StartPlaysTheMenuMusicAtTheLevelTheVolumeBoxSets) {
  game::GameData::init(rt.stage());
  SoundPlayControl::vol_bg(1);
  start();
  toStart();
  // The time fits 479 frames at 24 a second, 19.958 s, and the level is 85.3 / 460 rather than the
  // 1 set above.
  EXPECT_EQ(sounds[static_cast<std::size_t>(indexOf("play bg"))], "play bg bgm1 loops=1000 start=0 vol=0.1854 @19958");
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(intro()->currentFrame(), 1);
}

TEST_F(IntroTest, ItsSoundsComeOnTheirFramesAndTheButtonOnlyFrom214) {
  start();
  toStart();
  EXPECT_EQ(frameOfSound("play warn drop3"), 95);
  EXPECT_EQ(frameOfSound("play warn cartoon4"), 184);
  ASSERT_GT(framesUntil([&] { return intro()->currentFrame() == 213; }), 0);
  EXPECT_EQ(intro()->getChildByName("bt"), nullptr);
  // The button is not on the stage yet, so its design place is scaled and shifted by hand as the
  // root clip is.
  tap({1180 * root->scaleX(), 640 * root->scaleY() + root->y()});
  rt.runFrames(100);
  EXPECT_EQ(intro()->currentFrame(), 214) << "it waits for the button";
  EXPECT_FALSE(heard("play games click"));
  auto bt = intro()->getChildByName("bt");
  ASSERT_NE(bt, nullptr);
  tapOn(*bt);
  EXPECT_TRUE(heard("play games click"));
  EXPECT_EQ(intro()->currentFrame(), 252);
  EXPECT_TRUE(intro()->isPlaying());
  rt.runFrames(1);
  tapOn(*bt);
  EXPECT_EQ(countOf("play games click"), 1) << "the button takes no more input";
}

TEST_F(IntroTest, ItsEndFadesToTheMenu) {
  start();
  toStart();
  ASSERT_GT(framesUntil([&] { return intro()->currentFrame() == 214; }), 0);
  tapOn(*intro()->getChildByName("bt"));
  ASSERT_GT(framesUntil([&] { return intro()->currentFrame() == 317; }), 0);
  EXPECT_FALSE(intro()->isPlaying());
  EXPECT_TRUE(fading());
  ASSERT_GT(framesUntil([&] { return root->currentLabel() != "start"; }, 20), 0);
  EXPECT_EQ(root->currentLabel(), "select");
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(screen("intro"), nullptr);
}

TEST_F(IntroTest, TheMenusBackButtonStartsTheIntroAndItsMusicAgain) {
  start();
  toSelect();
  auto menu = screen("menu");
  tapOn(*menu->getChildByName("btback"));
  EXPECT_TRUE(sounds.back().starts_with("play games click"));
  EXPECT_FALSE(menu->visible());
  // Registered after the menu's handler, so it sees the switch done.
  int introFrame = 0;
  const auto key = rt::ListenerKey::of(this, 1);
  fade()->addEventListener(game::DarkEvent::DARK_OVER, key, [&](rt::Event&) { introFrame = intro()->currentFrame(); });
  throughFade();
  // The handler writes to a local of this test, so it is taken off under the same key before that
  // local goes.
  fade()->removeEventListener(game::DarkEvent::DARK_OVER, key);
  EXPECT_EQ(root->currentLabel(), "start");
  EXPECT_EQ(introFrame, 1) << "a new intro from its start";
  EXPECT_EQ(countOf("play bg bgm1 loops=1000 start=0"), 2);
}

TEST_F(IntroTest, WithTheMusicStoppedTheIntroStartsNone) {
  start();
  toSelect();
  SoundPlayControl::stopSoundMethod("bg");
  tapOn(*screen("menu")->getChildByName("btback"));
  throughFade();
  EXPECT_EQ(root->currentLabel(), "start");
  EXPECT_EQ(countOf("play bg bgm1"), 1);
}

}  // namespace
