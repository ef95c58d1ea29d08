// The sound service: plays the library's sounds by id on channels.
//
// Every play gets a channel, whatever the output (silent, muted, no audio
// device), and its completion is scheduled on the runtime's scheduler at
// start + (length - startMs) * plays, so completions arrive between frames
// and at the same virtual time in headless runs as with real output.
//
// Trace lines (levels printed with up to 4 decimals, trailing zeros dropped,
// as set by the caller, before any clamping):
//   sound play TAG ID loops=N start=MS vol=V
//   sound vol TAG ID V
//   sound stop TAG ID
//   sound end TAG ID
//   volume V
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/sound_channel.h"
#include "runtime/sound/sound_output.h"

namespace rt {

struct PlayOptions {
  std::string tag = {};  // the caller's name for the channel, for the trace ("-" when empty)
  int startMs = 0;  // every play begins here; past the end, nothing is heard and it completes at once
  // Total number of plays: 0 and 1 both play the sound once, n > 1 plays it n times.
  int loops = 0;
  double volume = 1;
};

class Sounds {
 public:
  explicit Sounds(Runtime& runtime);
  ~Sounds();
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;

  // Throws rt::Error naming the id when the library holds no such sound,
  // and for a negative start or loop count; nothing changes then.
  SoundChannelPtr play(const std::string& id, const PlayOptions& options = {});

  // Scales every channel; as set, unclamped.
  void setGlobalVolume(double volume);
  double globalVolume() const { return globalVolume_; }

  // Replaces the output (null: the silent one). Playing channels go on in
  // the new output from where they are.
  void useOutput(std::unique_ptr<SoundOutput> output);
  SoundOutput& output() { return *output_; }

  // Channels that are playing, oldest first.
  const std::vector<SoundChannelPtr>& channels() const { return playing_; }

 private:
  friend class SoundChannel;
  void stop(SoundChannel& channel);
  void volumeChanged(SoundChannel& channel);
  void complete(const SoundChannelPtr& channel);
  // Takes the channel off the playing list and hands back the list's reference.
  [[nodiscard]] SoundChannelPtr release(SoundChannel& channel);
  OutputVoice voiceOf(const SoundChannel& channel) const;

  Runtime& runtime_;
  std::shared_ptr<SoundLink> link_;
  std::unique_ptr<SoundOutput> output_;
  std::vector<SoundChannelPtr> playing_;
  double globalVolume_ = 1;
  ChannelSerial nextSerial_ = 1;
};

}  // namespace rt
