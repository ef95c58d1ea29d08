/*
 * Keeps the game's copy of the mix in state_ and hands the audio thread an unchanging snapshot
 * after each change. start() decodes through the cache and adds a voice; the other calls edit
 * state_ and publish again. A voice that has played out stays in state_ until stop() removes it,
 * adding nothing to the mix.
 */
#include "runtime/sound/mixing_output.h"

#include <algorithm>
#include <optional>

#include "runtime/assets/library_paths.h"
#include "runtime/core/error.h"
#include "runtime/sound/wav_reader.h"

namespace rt {

namespace {

// Multiplies before dividing so that short times survive: 5 ms at 44100 Hz gives 220 frames, where
// dividing first would give 0.
std::int64_t framesOf(std::int64_t ms, int rate) { return ms * rate / 1000; }

}  // namespace

MixingOutput::MixingOutput(PcmFormat format, Log log)
    : format_(format), log_(std::move(log)), published_(std::make_shared<const MixState>()), mixer_(format.channels) {}

std::string MixingOutput::name() const {
  return "mixer " + std::to_string(format_.rate) + " Hz, " + std::to_string(format_.channels) + " channels";
}

std::shared_ptr<const Pcm> MixingOutput::load(const OutputVoice& voice) {
  if (voice.file.empty()) return nullptr;
  if (auto it = cache_.find(voice.id); it != cache_.end()) return it->second;
  std::shared_ptr<const Pcm> pcm;
  if (const auto path = assets::fileInLibrary(voice.root, voice.file)) {
    try {
      pcm = std::make_shared<const Pcm>(readWav(*path, format_));
    } catch (const Error& e) {
      if (log_) log_("sound " + voice.id + " plays silent: " + e.what());
    }
  } else if (log_) {
    log_("sound " + voice.id + " plays silent: file " + voice.file + " is outside the library folder");
  }
  // Failures are cached as null too, so a bad file is not tried again. The id alone is the key:
  // later voices with it get the first result.
  cache_.emplace(voice.id, pcm);
  return pcm;
}

void MixingOutput::start(const OutputVoice& voice) {
  auto pcm = load(voice);
  // A silent voice never enters state_, so later setVolume() and stop() calls for it find nothing
  // and publish nothing.
  if (!pcm) return;
  state_.voices.push_back(MixVoice{voice.serial, std::move(pcm), framesOf(voice.startMs, format_.rate), voice.plays,
                                   framesOf(voice.elapsedMs, format_.rate), voice.volume});
  publish();
}

void MixingOutput::setVolume(ChannelSerial serial, double volume) {
  auto it = std::find_if(state_.voices.begin(), state_.voices.end(), [&](const auto& v) { return v.serial == serial; });
  if (it == state_.voices.end()) return;
  it->volume = volume;
  publish();
}

void MixingOutput::stop(ChannelSerial serial) {
  const auto removed = std::erase_if(state_.voices, [&](const auto& v) { return v.serial == serial; });
  if (removed) publish();
}

void MixingOutput::setGlobalVolume(double volume) {
  state_.globalVolume = volume;
  publish();
}

void MixingOutput::publish() {
  // Copies the voice list but not the samples, which the voices share by pointer.
  auto next = std::make_shared<const MixState>(state_);
  {
    const std::lock_guard lock(mutex_);
    published_.swap(next);
  }
  // The previous state is released here, outside the lock.
}

void MixingOutput::pull(std::span<std::int16_t> out) {
  std::shared_ptr<const MixState> state;
  {
    const std::lock_guard lock(mutex_);
    state = published_;
  }
  mixer_.mix(*state, out);
}

}  // namespace rt
