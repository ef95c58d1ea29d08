/*
 * Runs the logo, the first clip the root shows, and checks its reaction to presses, its jingle per
 * language and the way it hands over to the intro. Positions are reached by running real frames,
 * since the jingle and the hand-over hang on frame numbers. Sounds are counted over the whole run,
 * so a replay shows as a second play line.
 */
#include "flow_fixture.h"
#include "game/cui/control/sound_play_control.h"

namespace {

using game::SoundPlayControl;

struct LogoTest : FlowTest {
  std::shared_ptr<rt::MovieClip> logo() { return screen("logo"); }
  void toLogoFrame(int frame) {
    ASSERT_GT(framesUntil([&] { return logo()->currentFrame() == frame; }), 0);
  }
};

TEST_F(LogoTest, APressBeforeFrameTwoDoesNothing) {
  start();
  ASSERT_EQ(logo()->currentFrame(), 1);
  tap({960, 540});
  rt.runFrames(1);
  EXPECT_EQ(logo()->currentFrame(), 2);
  EXPECT_TRUE(logo()->isPlaying());
}

TEST_F(LogoTest, APressAtFrame450ReplaysTheFinaleAndTheJingleFromItsStart) {
  start();
  toLogoFrame(450);
  EXPECT_EQ(countOf("play fx SD_TINDLEBAY_EN"), 1);
  tap({300, 900});
  EXPECT_EQ(logo()->currentFrame(), 370);
  EXPECT_TRUE(logo()->isPlaying());
  // The jump back to 370 alone plays nothing; the jingle comes again when frame 408 is reached,
  // one frame after this check.
  toLogoFrame(407);
  EXPECT_EQ(countOf("play fx SD_TINDLEBAY_EN"), 1);
  rt.runFrames(1);
  EXPECT_EQ(countOf("play fx SD_TINDLEBAY_EN"), 2);
  EXPECT_EQ(root->currentFrame(), 1) << "the logo still plays";
}

struct JingleCase {
  std::string language;
  int lang;
  std::string jingle;
};

TEST_F(LogoTest, TheJingleFollowsTheLanguage) {
  const std::vector<JingleCase> cases = {
      {"en-US", 1, "SD_TINDLEBAY_EN"}, {"zh-CN", 2, "SD_TINDLEBAY_CN"}, {"zh-TW", 3, "SD_TINDLEBAY_CN"}};
  for (const auto& c : cases) {
    // A fresh runtime per language keeps the traces and libraries apart; the fixture's own runtime
    // stays unused here.
    rt::Runtime run;
    run.get<rt::Device>().setLanguage(c.language);
    game::GameData::init(run.stage());
    ASSERT_EQ(game::GameData::lang, c.lang);
    std::vector<std::string> played;
    run.setTraceSink([&](const std::string& line) {
      if (line.find(" sound play fx ") != std::string::npos) played.push_back(line.substr(line.find("fx ") + 3));
    });
    bindShellAndStandInWorlds(run.library());
    rt::loadLibraryFolder(run.library(), std::string(SHAPEWALK_SOURCE_DIR) + "/assets/library");
    run.call([&] { run.stage().addChild(run.library().create("GameRoot")); });
    // Starting from frame 1, 408 steps end just past frame 408, where the jingle plays.
    run.runFrames(408);
    EXPECT_EQ(played, Strings{c.jingle + " loops=1 start=0 vol=1"}) << c.language;
  }
}

TEST_F(LogoTest, ItsLastFrameLeadsToStartAndSilencesTheAnimationEffects) {
  start();
  toLogoFrame(479);
  SoundPlayControl::playSoundMethod("warn", "qm9", 100);
  // Held weakly, as a shared pointer here would keep the logo alive and spoil the check that it is
  // gone.
  const std::weak_ptr<rt::MovieClip> logoClip = logo();
  rt.runFrames(1);
  EXPECT_EQ(root->currentLabel(), "start");
  EXPECT_TRUE(logoClip.expired()) << "the logo left with its frame";
  EXPECT_TRUE(heard("stop warn qm9"));
  EXPECT_FALSE(heard("stop fx")) << "the jingle is left to play out";
}

}  // namespace
