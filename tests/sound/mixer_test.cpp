/*
 * Feeds hand-built mix states to a mixer and compares the 16-bit samples it writes with exact
 * values. A mix state says which voices sound and how loud, while the mixer remembers between
 * calls how far each voice has played. Tests that mix more than once therefore reuse one mixer,
 * and the order of those calls is part of what they check.
 */
#include "runtime/sound/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

std::shared_ptr<const rt::Pcm> pcm(int channels, Samples samples) {
  return std::make_shared<const rt::Pcm>(rt::Pcm{channels, std::move(samples)});
}

Samples mixOnce(rt::Mixer& mixer, const rt::MixState& state, std::size_t samples) {
  Samples out(samples, 12345);  // junk the mixer must overwrite
  mixer.mix(state, out);
  return out;
}

// Two stereo voices: a constant 1000 for 3 frames and a ramp for 5 frames.
rt::MixState twoVoices(double volumeA, double volumeB, double global) {
  // Each voice lists its serial, samples, start frame, number of plays, frames to skip at first,
  // and volume. Samples are interleaved, so six values make three stereo frames.
  rt::MixState s;
  s.voices.push_back({1, pcm(2, Samples(6, 1000)), 0, 1, 0, volumeA});
  s.voices.push_back({2, pcm(2, {400, -400, 800, -800, 1200, -1200, 1600, -1600, 2000, -2000}), 0, 1, 0, volumeB});
  s.globalVolume = global;
  return s;
}

TEST(Mixer, SumsVoicesAtTheirVolumesThenSilence) {
  rt::Mixer mixer(2);
  const Samples out = mixOnce(mixer, twoVoices(0.5, 0.25, 1), 14);
  // Frame 0 is 1000 * 0.5 + 400 * 0.25 = 600 on the left and 500 - 100 = 400 on the right. From
  // frame 3 the ramp sounds alone, and the last two frames are past both voices.
  EXPECT_EQ(out, (Samples{600, 400, 700, 300, 800, 200, 400, -400, 500, -500, 0, 0, 0, 0}));
}

struct GlobalCase {
  double global;
  Samples expected;  // first two frames
};

class MixerGlobalVolume : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(MixerGlobalVolume, ScalesEveryVoice) {
  rt::Mixer mixer(2);
  const Samples out = mixOnce(mixer, twoVoices(0.5, 0.25, GetParam().global), 4);
  EXPECT_EQ(out, GetParam().expected);
}

// A global level of 4 gives the same samples as 1, and -1 the same as 0, so it is clamped before
// it scales.
INSTANTIATE_TEST_SUITE_P(Levels, MixerGlobalVolume,
                         ::testing::Values(GlobalCase{1, {600, 400, 700, 300}}, GlobalCase{0.5, {300, 200, 350, 150}},
                                           GlobalCase{0, {0, 0, 0, 0}}, GlobalCase{4, {600, 400, 700, 300}},
                                           GlobalCase{-1, {0, 0, 0, 0}}));

struct ClampCase {
  double volume;
  std::int16_t expected;
};

class MixerVolumeClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(MixerVolumeClamp, ClampsToTheUnitRange) {
  rt::Mixer mixer(1);
  rt::MixState s;
  s.voices.push_back({1, pcm(1, {1000}), 0, 1, 0, GetParam().volume});
  EXPECT_EQ(mixOnce(mixer, s, 1), Samples{GetParam().expected});
}

// NaN has to come out as silence, although it compares false with both limits of a range.
INSTANTIATE_TEST_SUITE_P(Levels, MixerVolumeClamp,
                         ::testing::Values(ClampCase{3, 1000}, ClampCase{1, 1000}, ClampCase{0.3, 300},
                                           ClampCase{-2, 0}, ClampCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(Mixer, SaturatesAtTheSixteenBitRange) {
  rt::Mixer mixer(1);
  rt::MixState s;
  s.voices.push_back({1, pcm(1, {30000, -30000}), 0, 1, 0, 1});
  s.voices.push_back({2, pcm(1, {30000, -30000}), 0, 1, 0, 1});
  // The sums are 60000 and -60000, which would wrap round in 16 bits if they were not limited.
  EXPECT_EQ(mixOnce(mixer, s, 2), (Samples{32767, -32768}));
}

TEST(Mixer, LoopsFromTheStartFrameAcrossBuffers) {
  rt::Mixer mixer(1);
  rt::MixState s;
  s.voices.push_back({7, pcm(1, {1, 2, 3, 4}), 1, 2, 0, 1});
  // Each play covers frames 1 to 3, so two plays give six samples: four here and two in the next
  // buffer.
  EXPECT_EQ(mixOnce(mixer, s, 4), (Samples{2, 3, 4, 2}));
  EXPECT_EQ(mixOnce(mixer, s, 4), (Samples{3, 4, 0, 0}));
}

TEST(Mixer, NewVoiceStartsAtItsSkipAndAForgottenOneStartsOver) {
  rt::Mixer mixer(1);
  rt::MixState s;
  s.voices.push_back({3, pcm(1, {1, 2, 3, 4, 5, 6}), 0, 1, 2, 1});
  EXPECT_EQ(mixOnce(mixer, s, 2), (Samples{3, 4}));
  // A state without voice 3 makes the mixer forget its position, so the skip of two frames applies
  // again below.
  EXPECT_EQ(mixOnce(mixer, rt::MixState{}, 2), (Samples{0, 0}));
  EXPECT_EQ(mixOnce(mixer, s, 2), (Samples{3, 4}));
}

TEST(Mixer, MutedVoiceKeepsItsPlace) {
  rt::Mixer mixer(1);
  rt::MixState s;
  s.voices.push_back({1, pcm(1, {1, 2, 3, 4}), 0, 1, 0, 0});
  EXPECT_EQ(mixOnce(mixer, s, 2), (Samples{0, 0}));
  s.voices[0].volume = 1;
  // The muted buffer used up samples 1 and 2, so the voice is heard from 3.
  EXPECT_EQ(mixOnce(mixer, s, 2), (Samples{3, 4}));
}

TEST(Mixer, SkipsVoicesItCannotPlay) {
  rt::Mixer mixer(2);
  rt::MixState s;
  s.voices.push_back({1, nullptr, 0, 1, 0, 1});
  s.voices.push_back({2, pcm(1, {500, 500}), 0, 1, 0, 1});  // wrong channel count
  s.voices.push_back({3, pcm(2, {500, 500}), 4, 1, 0, 1});  // starts past its end
  EXPECT_EQ(mixOnce(mixer, s, 4), (Samples{0, 0, 0, 0}));
}

}  // namespace
