// The sound cues of the members, as the sound trace shows them, and the
// laugh's odds.
#include <map>

#include "cue_fixture.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/platform/random.h"

namespace {

using Strings = std::vector<std::string>;

struct SoundCase {
  std::string anim;
  int from;    // played from this frame
  int frames;  // for this many frames
  Strings traced;
};

// The members of each case run against the same start: no effect sounding and bgm2 as the music.
// ShellDanceAnim needs that music, since its list begins the exchange with "stop bg bgm2".
TEST_F(CueTest, SoundCuesPlayAndSilenceTheirGroups) {
  const std::vector<SoundCase> cases = {
      {"SubmarineAnim", 1, 164, {"play warn sm2 loops=0"}},
      {"OctopusAnim", 1, 207, {"play games sm1 loops=0"}},
      // Ends its own long effect.
      {"SeaweedAnim", 1, 230, {"play warn sm7 loops=100", "stop warn sm7"}},
      {"ConchRewardAnim", 351, 100, {"play warn sm10 loops=3"}},
      {"DinoThrowAnim", 1, 400, {"play warn chiye loops=0", "play warn rengzou loops=0", "play games luodi loops=0"}},
      {"LandMagicAnim", 1, 363,
       {"play warn qm13 loops=0", "play warn qm13 loops=0", "play warn qm12 loops=0", "play warn qm11 loops=0"}},
      // Stops the world's music at once and starts its own at the end.
      {"ShellDanceAnim", 1, 355, {"play warn dance loops=0", "stop bg bgm2", "play bg bgm1 loops=1000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anim);
    game::SoundPlayControl::stopSoundMethod("warn");
    game::SoundPlayControl::playSoundMethod("bg", "bgm2");
    auto anim = show(c.anim);
    anim->gotoAndPlay(c.from);
    // Cleared after the setup, so the lines of the stop, of bgm2 and of the first-frame script do
    // not count. ConchRewardAnim starts at 351, so its list holds only what its next 100 frames
    // do.
    sounds.clear();
    run.rt.runFrames(c.frames);
    EXPECT_EQ(sounds, c.traced);
    run.rt.stage().removeChild(anim.get());
  }
}

TEST_F(CueTest, TheSubmarineSilencesWhateverEffectSoundsWhenItReachesFrame150) {
  auto sub = show("SubmarineAnim");
  playUntil(*sub, 140);
  // A thousand loops keep qm5 sounding over the ten frames from 140 to 150, so its stop can only
  // come from the cue.
  game::SoundPlayControl::playSoundMethod("warn", "qm5", 1000);
  sounds.clear();
  playUntil(*sub, 150);
  EXPECT_EQ(sounds, Strings{"stop warn qm5"});
}

TEST_F(CueTest, ASoundThatCannotPlayIsNotedAndTheRestOfTheCueStillRuns) {
  using namespace game::cue;
  // The bad sound stands first in the cue, so the stop and the report after it show that the later
  // actions still ran. The factory below captures this local by reference: no ProbeAnim may be
  // created once the test body has ended.
  const game::CueMember probe{"ProbeAnim", {game::CueKind::oneShot}, {{3, {sound("no_such_sound"), stop(), report("over")}}}};
  run.rt.library().addSymbol(rt::ClipSymbol{"ProbeAnim", 10, {}, {}, ""});
  run.rt.library().bindClass("ProbeAnim", [&probe] { return std::make_shared<game::CueAnim>(probe); });
  auto anim = show("ProbeAnim");
  hear(*anim, "over");
  // Five frames from frame 1 would reach 6; resting on 3 shows the stop took effect.
  run.rt.runFrames(5);
  EXPECT_EQ(anim->currentFrame(), 3);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(heard, Strings{"over@3"});
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("no_such_sound"), std::string::npos) << logLines[0];
  run.rt.stage().removeChild(anim.get());
}

TEST_F(CueTest, ALaughIsPickedByRoundingHalvesUp) {
  // The bounds agree with rounding r * 2, halves up, and adding one: 0.25 gives 0.5, rounded to 1,
  // so xiao2; 0.75 gives 1.5, rounded to 2, so xiao3.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "xiao1"}, {0.2499, "xiao1"}, {0.25, "xiao2"}, {0.7499, "xiao2"}, {0.75, "xiao3"}, {0.9999, "xiao3"}};
  for (const auto& [r, sound] : cases) EXPECT_EQ(game::laughSound(r), sound) << r;
}

TEST_F(CueTest, ALaughingVoiceLaughsOncePerPassWithOddsOfAQuarterAHalfAndAQuarter) {
  // A fixed seed makes the counts repeat from run to run. With 2000 passes the 0.03 margin is a
  // little under three standard deviations for the half and about three for the quarters.
  run.rt.get<rt::Random>().seed(20240611);
  auto voice = show("TimeShipLaugh15Anim");
  constexpr int kPasses = 2000;
  run.rt.runFrames(kPasses * voice->totalFrames());
  std::map<std::string, int> counts;
  // "play warn " is ten characters long, so the five from index 10 are the sound's name, such as
  // "xiao2".
  for (const auto& s : sounds)
    if (s.starts_with("play warn xiao")) ++counts[s.substr(10, 5)];
  EXPECT_EQ(counts["xiao1"] + counts["xiao2"] + counts["xiao3"], kPasses);
  EXPECT_NEAR(counts["xiao1"] / double(kPasses), 0.25, 0.03);
  EXPECT_NEAR(counts["xiao2"] / double(kPasses), 0.50, 0.03);
  EXPECT_NEAR(counts["xiao3"] / double(kPasses), 0.25, 0.03);
}

TEST_F(CueTest, ALaughStoppedOnFrameOneLaughsAgainOnlyAfterItIsPlayed) {
  auto voice = show("TimeShipLaugh18Anim");
  voice->gotoAndStop(1);
  sounds.clear();
  run.rt.runFrames(3 * voice->totalFrames());
  EXPECT_EQ(sounds, Strings{});
  voice->play();
  run.rt.runFrames(18);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_TRUE(sounds[0].starts_with("play warn xiao")) << sounds[0];
}

}  // namespace
