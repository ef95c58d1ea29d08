// 16-bit PCM mixing, with no device attached: a state of voices in, a buffer
// of interleaved samples out. The mixer remembers how far each voice got, so
// successive calls continue where the last one ended.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "runtime/sound/sound_output.h"

namespace rt {

struct PcmFormat {
  int rate = 44100;
  int channels = 2;
  friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

// Decoded audio in the mixer's format, interleaved.
struct Pcm {
  int channels = 2;
  std::vector<std::int16_t> samples;
  std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

struct MixVoice {
  ChannelSerial serial = 0;
  std::shared_ptr<const Pcm> pcm;  // null: silent
  std::int64_t firstFrame = 0;     // every play starts here
  std::int64_t plays = 1;
  std::int64_t skipFrames = 0;     // where a voice new to the mixer starts, counted over all plays
  double volume = 1;
};

struct MixState {
  std::vector<MixVoice> voices;
  double globalVolume = 1;
};

// Output level of a volume: clamped to [0, 1], NaN silent.
double clampLevel(double volume);

class Mixer {
 public:
  explicit Mixer(int channels) : channels_(channels) {}

  // Fills out (whole frames) with the sum of the state's voices, each at its
  // volume times the global volume, saturating at the 16-bit range. Voices
  // absent from the state are forgotten.
  void mix(const MixState& state, std::span<std::int16_t> out);

 private:
  // Mixes one voice from frame pos on; returns its position after the buffer.
  std::int64_t mixVoice(const MixVoice& voice, std::int64_t pos, double gain, std::size_t frames);

  int channels_;
  std::vector<float> sum_;
  std::vector<std::pair<ChannelSerial, std::int64_t>> positions_, nextPositions_;
};

}  // namespace rt
