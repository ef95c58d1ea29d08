/*
 * Sums the voices as floats and converts to 16 bits once at the end, so loud voices clip only in
 * the total: two samples of 20000 add up to 40000 and come out as 32767. Positions are carried
 * between calls by serial, and the swap of the two lists forgets voices that left the state.
 */
#include "runtime/sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace rt {

// NaN fails the comparison and so gives 0.
double clampLevel(double volume) { return volume > 0 ? std::min(volume, 1.0) : 0.0; }

void Mixer::mix(const MixState& state, std::span<std::int16_t> out) {
  const auto ch = static_cast<std::size_t>(channels_);
  const std::size_t frames = ch ? out.size() / ch : 0;
  sum_.assign(frames * ch, 0.0F);

  const double global = clampLevel(state.globalVolume);
  nextPositions_.clear();
  for (const MixVoice& voice : state.voices) {
    auto known =
        std::find_if(positions_.begin(), positions_.end(), [&](const auto& p) { return p.first == voice.serial; });
    const std::int64_t pos = known != positions_.end() ? known->second : voice.skipFrames;
    nextPositions_.emplace_back(voice.serial, mixVoice(voice, pos, clampLevel(voice.volume) * global, frames));
  }
  positions_.swap(nextPositions_);

  std::transform(sum_.begin(), sum_.end(), out.begin(), [](float s) {
    return static_cast<std::int16_t>(std::clamp(std::lrint(s), -32768L, 32767L));
  });
  // Silences samples beyond the last whole frame, or the whole buffer when there are no channels.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(sum_.size()), out.end(), std::int16_t{0});
}

std::int64_t Mixer::mixVoice(const MixVoice& voice, std::int64_t pos, double gain, std::size_t frames) {
  const Pcm* pcm = voice.pcm.get();
  const std::int64_t first = std::max<std::int64_t>(0, voice.firstFrame);
  // A voice that cannot be mixed still advances by the whole buffer.
  if (!pcm || pcm->channels != channels_ || pcm->frames() <= first) return pos + static_cast<std::int64_t>(frames);
  const std::int64_t span = pcm->frames() - first;
  const std::int64_t total = span * std::max<std::int64_t>(1, voice.plays);
  // A finished voice keeps its position, so it stays silent while it remains in the state.
  if (pos >= total) return pos;
  const auto n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(frames), total - pos));
  if (gain <= 0) return pos + static_cast<std::int64_t>(n);  // muted voices still move on

  const auto ch = static_cast<std::size_t>(channels_);
  const auto g = static_cast<float>(gain);
  // With first 100 and 300 frames, span is 200: position 250 reads frame 150 of the second play,
  // and reaching 300 wraps to 100.
  auto src = static_cast<std::size_t>(first + pos % span);
  const auto end = static_cast<std::size_t>(pcm->frames());
  for (std::size_t f = 0; f < n; ++f) {
    const std::int16_t* in = pcm->samples.data() + src * ch;
    float* acc = sum_.data() + f * ch;
    for (std::size_t c = 0; c < ch; ++c) acc[c] += static_cast<float>(in[c]) * g;
    if (++src == end) src = static_cast<std::size_t>(first);
  }
  return pos + static_cast<std::int64_t>(n);
}

}  // namespace rt
