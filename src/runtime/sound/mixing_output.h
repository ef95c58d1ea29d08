// An output that decodes the sounds' files and mixes them, for a device to
// pull from. Files are read once per sound id on first play; a sound with no
// file, an unreadable one, or one outside the library's folder plays silence
// (its completion still comes on time from the service).
//
// Threads: everything but pull() runs on the game thread, which publishes a
// fresh immutable state on every change. pull() runs on the audio thread and
// only takes the latest state under the lock, so neither side waits for the
// other's work.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "runtime/sound/mixer.h"
#include "runtime/sound/sound_output.h"

namespace rt {

class MixingOutput final : public SoundOutput {
 public:
  using Log = std::function<void(std::string_view)>;
  MixingOutput(PcmFormat format, Log log);

  void start(const OutputVoice& voice) override;
  void setVolume(ChannelSerial serial, double volume) override;
  void stop(ChannelSerial serial) override;
  void setGlobalVolume(double volume) override;
  [[nodiscard]] std::string name() const override;

  const PcmFormat& format() const { return format_; }
  // Audio thread: the next frames of the mix, interleaved in format().
  void pull(std::span<std::int16_t> out);

 private:
  std::shared_ptr<const Pcm> load(const OutputVoice& voice);
  void publish();

  PcmFormat format_;
  Log log_;
  std::map<std::string, std::shared_ptr<const Pcm>> cache_;  // by id; null: unreadable (logged once)
  MixState state_;

  std::mutex mutex_;
  std::shared_ptr<const MixState> published_;  // guarded by mutex_

  Mixer mixer_;  // audio thread only
};

}  // namespace rt
