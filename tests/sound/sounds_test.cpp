/*
 * Drives the sound service on the runtime's virtual clock and checks its trace lines, its
 * completion events and the calls it makes to its output. A test plays a sound, may add a
 * listener, and then advances the clock, which is what lets sounds end. Most checks compare whole
 * trace lines, so their times, order and number formats count as behaviour.
 */
#include <cmath>
#include <memory>

#include "runtime/core/error.h"
#include "sound_fixture.h"

namespace {

using soundtest::SoundTest;

// The listener keeps a reference to the counter, so the counter must outlive any completion that
// can still arrive.
void countCompletions(const rt::SoundChannelPtr& c, int& counter) {
  c->addEventListener(rt::ev::kSoundComplete, {}, [&counter](rt::Event&) { ++counter; });
}

// The end is the number of plays times (500 - startMs), where 0 loops counts as one play. For 3
// loops from 100 that is 3 * 400 = 1200.
struct LoopCase {
  int loops;
  int startMs;
  std::int64_t endsAt;  // "voice" is 500 ms long
};

class CompletionAfterLoops : public SoundTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(CompletionAfterLoops, CompletesOnceAfterTheLastPlay) {
  const LoopCase c = GetParam();
  int completions = 0;
  auto ch = sounds.play("voice", {.tag = "man", .startMs = c.startMs, .loops = c.loops});
  countCompletions(ch, completions);
  // Even a sound with nothing left to play has to wait for the clock, or its caller could not add
  // a listener in time.
  EXPECT_EQ(completions, 0) << "never during play()";
  // When the end is at 0 there is no earlier moment to look at.
  if (c.endsAt > 0) {
    rt.advanceTo(c.endsAt - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(ch->playing());
  }
  // For an end at 0 this does not move the clock, yet it must still deliver the completion that is
  // due.
  rt.advanceTo(c.endsAt);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(soundLines().back(), std::to_string(c.endsAt) + " sound end man voice");
  // Running well past the end shows that no further play or second completion was left scheduled.
  rt.advanceBy(5000);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, CompletionAfterLoops,
                         ::testing::Values(LoopCase{0, 0, 500}, LoopCase{1, 0, 500}, LoopCase{3, 0, 1500},
                                           LoopCase{0, 200, 300}, LoopCase{3, 100, 1200},
                                           LoopCase{3, 700, 0} /* start past the end */));

TEST_F(SoundTest, StopIsSilentAndFinal) {
  int completions = 0;
  auto ch = sounds.play("voice", {.tag = "man"});
  countCompletions(ch, completions);
  rt.advanceTo(200);
  ch->stop();
  // The second stop must add no line to the trace compared below.
  ch->stop();
  ch->setVolume(0.3);  // not playing: nothing to trace
  rt.advanceTo(5000);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(soundLines(), (std::vector<std::string>{"0 sound play man voice loops=0 start=0 vol=1",
                                                     "200 sound stop man voice"}));
  EXPECT_TRUE(sounds.channels().empty());
}

TEST_F(SoundTest, StoppingAfterTheEndDoesNothing) {
  auto ch = sounds.play("click", {.tag = "fx"});
  rt.advanceTo(100);
  ch->stop();
  // The end line is still the last one, so the late stop wrote nothing.
  EXPECT_EQ(soundLines().back(), "100 sound end fx click");
}

TEST_F(SoundTest, UnknownIdOrBadCountsFailBeforeAnythingChanges) {
  try {
    (void)sounds.play("nosuch", {.tag = "games"});
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("nosuch"), std::string::npos);
  }
  EXPECT_THROW((void)sounds.play("voice", {.loops = -1}), rt::Error);
  EXPECT_THROW((void)sounds.play("voice", {.startMs = -5}), rt::Error);
  EXPECT_TRUE(soundLines().empty());
  EXPECT_TRUE(sounds.channels().empty());
  // A refused play must leave no timer behind either, since that could later end a sound that does
  // not exist.
  EXPECT_EQ(rt.scheduler().size(), 0u);
}

TEST_F(SoundTest, PlayAndVolumeLinesKeepTheCallersLevels) {
  // 85.3 / 460 is about 0.18543, which the trace rounds to 0.1854.
  auto music = sounds.play("voice", {.tag = "bg", .startMs = 250, .loops = 1000, .volume = 85.3 / 460});
  auto fx = sounds.play("click", {.volume = 1.5});
  rt.advanceTo(40);
  fx->setVolume(2.25);
  music->setVolume(-0.5);
  // The service keeps levels outside 0 to 1 as they were given, both here and in the trace.
  EXPECT_DOUBLE_EQ(fx->volume(), 2.25);
  EXPECT_DOUBLE_EQ(music->volume(), -0.5);
  EXPECT_EQ(soundLines(), (std::vector<std::string>{
                              "0 sound play bg voice loops=1000 start=250 vol=0.1854",
                              "0 sound play - click loops=0 start=0 vol=1.5",
                              "40 sound vol - click 2.25",
                              "40 sound vol bg voice -0.5",
                          }));
}

struct LevelCase {
  double level;
  const char* text;
};

class GlobalVolumeLine : public SoundTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GlobalVolumeLine, PrintsUpToFourDecimals) {
  sounds.setGlobalVolume(GetParam().level);
  EXPECT_EQ(lines.back(), std::string("0 volume ") + GetParam().text);
  // Rounding affects the printed text alone; the stored level stays exact.
  EXPECT_EQ(sounds.globalVolume(), GetParam().level);
}

// 1.23456 rounds up to 1.2346, and a tiny negative level must print as 0 without a minus sign.
INSTANTIATE_TEST_SUITE_P(Levels, GlobalVolumeLine,
                         ::testing::Values(LevelCase{1, "1"}, LevelCase{0, "0"}, LevelCase{0.5, "0.5"},
                                           LevelCase{0.75, "0.75"}, LevelCase{1.23456, "1.2346"},
                                           LevelCase{2, "2"}, LevelCase{-0.00001, "0"}, LevelCase{100, "100"}));

TEST_F(SoundTest, DroppedChannelStillPlaysToItsEnd) {
  int completions = 0;
  {
    auto ch = sounds.play("voice", {.tag = "warn"});
    countCompletions(ch, completions);
  }
  // The caller's pointer is gone, so the channel now lives through the service's own list until it
  // ends.
  ASSERT_EQ(sounds.channels().size(), 1u);
  rt.advanceTo(500);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(soundLines().back(), "500 sound end warn voice");
  EXPECT_TRUE(sounds.channels().empty());
}

TEST_F(SoundTest, StoppingThroughTheServiceListDoesNotFreeTheChannelMidCall) {
  (void)sounds.play("voice", {.tag = "man"});
  // If stopping drops that reference, the channel still has to live until stop() returns.
  sounds.channels().front()->stop();  // the list holds the only reference
  EXPECT_EQ(soundLines().back(), "0 sound stop man voice");
}

TEST(SoundLifetime, ChannelKeptPastTheRuntimeIsInert) {
  auto runtime = std::make_unique<rt::Runtime>();
  runtime->library().addSound({"voice", 500, ""});
  auto ch = runtime->get<rt::Sounds>().play("voice");
  // The channel outlives the service that made it, so the calls below must work without reaching
  // back into it.
  runtime.reset();
  EXPECT_FALSE(ch->playing());
  ch->setVolume(0.5);
  ch->stop();
}

TEST_F(SoundTest, ColourThenShapeChainCompletes) {
  rt.library().addSound({"red", 400, ""});
  rt.library().addSound({"circle", 600, ""});
  bool shapeDone = false;
  auto colour = sounds.play("red", {.tag = "man", .volume = 0.75});
  // The second sound starts inside the first one's completion, at 400, and so ends at 400 + 600 =
  // 1000. The first end line has to precede the new play line, which means the end is traced
  // before listeners run.
  colour->addEventListener(rt::ev::kSoundComplete, {}, [&](rt::Event&) {
    auto shape = sounds.play("circle", {.tag = "man", .volume = 0.75});
    shape->addEventListener(rt::ev::kSoundComplete, {}, [&](rt::Event&) { shapeDone = true; });
  });
  rt.advanceTo(2000);
  EXPECT_TRUE(shapeDone);
  EXPECT_EQ(soundLines(), (std::vector<std::string>{
                              "0 sound play man red loops=0 start=0 vol=0.75",
                              "400 sound end man red",
                              "400 sound play man circle loops=0 start=0 vol=0.75",
                              "1000 sound end man circle",
                          }));
}

TEST_F(SoundTest, ChannelStoppedByAnotherCompletionAtTheSameTimeNeverCompletes) {
  int second = 0;
  auto a = sounds.play("click");
  auto b = sounds.play("click");
  countCompletions(b, second);
  // Both clicks are due at 100. The first one's listener stops the second before its turn, so the
  // second gets a stop line in place of an end line and a completion.
  a->addEventListener(rt::ev::kSoundComplete, {}, [&](rt::Event&) { b->stop(); });
  rt.advanceTo(100);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(soundLines().back(), "100 sound stop - click");
}

TEST_F(SoundTest, ListenerErrorGoesToTheLog) {
  auto ch = sounds.play("click");
  ch->addEventListener(rt::ev::kSoundComplete, {}, [](rt::Event&) { throw rt::Error("boom"); });
  // The exception must not escape from here into the code that advances the clock.
  rt.advanceTo(100);
  EXPECT_TRUE(logged("boom"));
}

// Records what the service tells its output.
class RecordingOutput final : public rt::SoundOutput {
 public:
  explicit RecordingOutput(std::vector<std::string>& calls) : calls_(calls) {}
  void start(const rt::OutputVoice& v) override {
    // The serial is included so that later volume and stop calls can be matched to the voice they
    // concern.
    calls_.push_back("start " + std::to_string(v.serial) + " " + v.id + " plays=" + std::to_string(v.plays) +
                     " start=" + std::to_string(v.startMs) + " elapsed=" + std::to_string(v.elapsedMs));
  }
  void setVolume(rt::ChannelSerial s, double v) override {
    calls_.push_back("volume " + std::to_string(s) + " " + std::to_string(v));
  }
  void stop(rt::ChannelSerial s) override { calls_.push_back("stop " + std::to_string(s)); }
  // std::to_string prints six decimals, so 0.5 is recorded as 0.500000, unlike in the trace.
  void setGlobalVolume(double v) override { calls_.push_back("global " + std::to_string(v)); }
  [[nodiscard]] std::string name() const override { return "recording"; }

 private:
  std::vector<std::string>& calls_;
};

TEST_F(SoundTest, OutputSwappedMidSoundResumesWhereItIs) {
  std::vector<std::string> calls;
  sounds.setGlobalVolume(0.5);
  auto ch = sounds.play("voice", {.startMs = 100, .loops = 3});
  rt.advanceTo(300);
  // The new output is first told the global volume and then the running voice with its elapsed 300
  // ms, which lets it join in the middle.
  sounds.useOutput(std::make_unique<RecordingOutput>(calls));
  ch->setVolume(0.25);
  (void)sounds.play("click");
  rt.advanceTo(1200);
  // The click ends at 300 + 100 = 400 and the voice at 3 * (500 - 100) = 1200, hence stop 2 before
  // stop 1. A natural end reaches the output as a stop, too.
  EXPECT_EQ(calls, (std::vector<std::string>{"global 0.500000", "start 1 voice plays=3 start=100 elapsed=300",
                                             "volume 1 0.250000", "start 2 click plays=1 start=0 elapsed=0",
                                             "stop 2", "stop 1"}));
  EXPECT_TRUE(logged("sound output: recording"));
  // The recording output refers to the local vector, and the fixture outlives the test's locals,
  // so the output is replaced while the vector still exists.
  sounds.useOutput(nullptr);
  EXPECT_EQ(sounds.output().name(), "silent");
}

}  // namespace
