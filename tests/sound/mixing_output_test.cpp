/*
 * Checks the path from a WAV file to mixed samples, first the reader alone and then the sound
 * service playing through a mixing output. The fixture writes small files, registers them as
 * sounds and hands the output to the service, and tests pull buffers by hand. Pulling moves the
 * audio on but not the runtime clock, so a test advances that clock itself when a sound has to
 * end.
 */
#include "runtime/sound/mixing_output.h"

#include <memory>

#include "runtime/core/error.h"
#include "runtime/sound/wav_reader.h"
#include "sound_fixture.h"

namespace {

using Samples = std::vector<std::int16_t>;
using soundtest::SoundTest;
using soundtest::TempDir;
using soundtest::writeWav;

constexpr rt::PcmFormat kMono1k{1000, 1};  // 1 frame per ms keeps the arithmetic readable

TEST(WavReader, ReadsSamplesAndConvertsFormat) {
  TempDir dir("wav-reader");
  writeWav(dir.path() / "ramp.wav", 1000, 1, {100, 200, 300, 400});
  EXPECT_EQ(rt::readWav(dir.path() / "ramp.wav", kMono1k).samples, (Samples{100, 200, 300, 400}));

  const rt::Pcm stereo = rt::readWav(dir.path() / "ramp.wav", {2000, 2});
  EXPECT_EQ(stereo.channels, 2);
  // Four frames at 1000 Hz last as long as eight at 2000 Hz; the tolerance accepts a resampled
  // length from 6 to 10.
  EXPECT_NEAR(static_cast<double>(stereo.frames()), 8, 2);
}

TEST(WavReader, BadFilesAreErrorsNamingTheFile) {
  TempDir dir("wav-reader-bad");
  {
    // The temporary stream closes at the end of this statement, so the junk is on disk before it
    // is read.
    std::ofstream(dir.path() / "junk.wav") << "not a wave file";
  }
  for (const char* name : {"junk.wav", "missing.wav"}) {
    try {
      (void)rt::readWav(dir.path() / name, kMono1k);
      // Reached if no error was thrown; it records a failure and lets the loop go on to the next
      // name.
      ADD_FAILURE() << name << " was read";
    } catch (const rt::Error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// The service playing through a mixer, with the buffer pulled by hand.
class MixingOutputTest : public SoundTest {
 protected:
  MixingOutputTest() : dir("mixing-output") {
    rt.library().setRoot(dir.path().string());
    writeWav(dir.path() / "a.wav", 1000, 1, Samples(4, 1000));
    writeWav(dir.path() / "b.wav", 1000, 1, {400, 800, 1200, 1600});
    rt.library().addSound({"a", 4, "a.wav"});
    rt.library().addSound({"b", 4, "b.wav"});
    auto out = std::make_unique<rt::MixingOutput>(kMono1k, [this](std::string_view l) { rt.log(l); });
    // The service takes ownership in the next line, so this plain pointer is valid just until the
    // output is replaced.
    mixer = out.get();
    sounds.useOutput(std::move(out));
  }
  Samples pull(std::size_t n) {
    Samples s(n);
    mixer->pull(s);
    return s;
  }

  TempDir dir;
  rt::MixingOutput* mixer = nullptr;
};

TEST_F(MixingOutputTest, MixesChannelsAtTheirVolumesAndTheGlobalVolume) {
  (void)sounds.play("a", {.volume = 0.5});
  auto b = sounds.play("b", {.volume = 0.25});
  // 1000 * 0.5 + 400 * 0.25 = 600, then 500 + 800 * 0.25 = 700.
  EXPECT_EQ(pull(2), (Samples{600, 700}));
  sounds.setGlobalVolume(0.5);
  b->setVolume(3);  // clamped to 1 at the output
  // Both voices continue at their third frame: (500 + 1200) * 0.5 = 850, then (500 + 1600) * 0.5 =
  // 1050.
  EXPECT_EQ(pull(2), (Samples{850, 1050}));
  b->stop();
  // Sound a has used up its four frames and b is stopped, so nothing is left to mix.
  EXPECT_EQ(pull(2), (Samples{0, 0}));
}

TEST_F(MixingOutputTest, ChannelLeavesTheMixAtItsEnd) {
  rt.library().addSound({"long", 400, "a.wav"});  // declared longer than its file: the service's time wins
  (void)sounds.play("long", {.loops = 3});
  EXPECT_EQ(pull(2), (Samples{1000, 1000}));
  // Three plays of the declared 400 ms end at 1200.
  rt.advanceTo(1200);
  EXPECT_EQ(pull(2), (Samples{0, 0}));
}

TEST_F(MixingOutputTest, SoundsWithoutAudioPlaySilentAndStillComplete) {
  {
    std::ofstream(dir.path() / "junk.wav") << "junk";
  }
  rt.library().addSound({"nofile", 50, ""});
  rt.library().addSound({"junk", 50, "junk.wav"});
  rt.library().addSound({"escape", 50, "../a.wav"});
  int completions = 0;
  // The junk sound plays twice so that the count below can show that its second play adds no log
  // line.
  for (const char* id : {"nofile", "junk", "junk", "escape"}) {
    auto ch = sounds.play(id);
    ch->addEventListener(rt::ev::kSoundComplete, {}, [&](rt::Event&) { ++completions; });
  }
  EXPECT_EQ(pull(2), (Samples{0, 0}));
  // Completion follows the declared 50 ms, so it needs no samples.
  rt.advanceTo(50);
  EXPECT_EQ(completions, 4);
  int junkLogs = 0;
  for (const auto& l : lines) junkLogs += l.find("sound junk plays silent") != std::string::npos;
  EXPECT_EQ(junkLogs, 1) << "an unreadable file is logged once";
  EXPECT_TRUE(logged("sound escape plays silent: file ../a.wav is outside the library folder"));
}

}  // namespace
