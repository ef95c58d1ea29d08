// Where playing channels become audio. The sound service owns the timing
// (completions come from the runtime's scheduler), so an output only makes
// noise: a silent one is complete, and every call may be a no-op.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace rt {

using ChannelSerial = std::uint64_t;

// One play request as the output sees it. Volumes arrive as the caller set
// them; the output clamps them to [0, 1].
struct OutputVoice {
  ChannelSerial serial = 0;  // unique per play, increasing
  std::string id;
  std::filesystem::path root;  // the library's folder
  std::string file;            // relative to root; empty: silence
  int startMs = 0;             // where every play begins
  int plays = 1;               // total plays, at least 1
  std::int64_t elapsedMs = 0;  // already played (an output swapped in mid-sound)
  double volume = 1;
};

class SoundOutput {
 public:
  SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  virtual ~SoundOutput() = default;

  virtual void start(const OutputVoice& voice) = 0;
  virtual void setVolume(ChannelSerial serial, double volume) = 0;
  // Also called when a channel reaches its end, so the output may free it.
  virtual void stop(ChannelSerial serial) = 0;
  virtual void setGlobalVolume(double volume) = 0;
  // For the log: what plays the sound.
  [[nodiscard]] virtual std::string name() const = 0;
};

// Headless runs and machines without audio.
class SilentOutput final : public SoundOutput {
 public:
  void start(const OutputVoice&) override {}
  void setVolume(ChannelSerial, double) override {}
  void stop(ChannelSerial) override {}
  void setGlobalVolume(double) override {}
  [[nodiscard]] std::string name() const override { return "silent"; }
};

}  // namespace rt
