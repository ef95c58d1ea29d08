// One play of a sound. The service keeps a playing channel alive, so a
// caller may drop its pointer and the sound still plays to its end and
// sends its completion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/event.h"
#include "runtime/core/scheduler.h"
#include "runtime/sound/sound_output.h"

namespace rt {

namespace ev {
// On a channel after its last play; never after stop().
inline constexpr const char kSoundComplete[] = "soundComplete";
}  // namespace ev

class Runtime;
class Sounds;

// What a channel knows of its service; it expires with the service, so a
// channel kept past the runtime is inert instead of dangling.
struct SoundLink {
  Sounds& sounds;
  Runtime& runtime;
};

class SoundChannel : public EventDispatcher {
 public:
  // Only the service makes channels.
  class Key {
    friend class Sounds;
    Key() = default;
  };
  struct Playback {
    std::string id;
    std::string tag;
    std::string file;  // relative to the library's folder; may be empty
    int startMs = 0;
    int plays = 1;
    std::int64_t startedAt = 0;  // runtime clock
  };
  SoundChannel(Key, std::weak_ptr<SoundLink> link, ChannelSerial serial, Playback playback, double volume);

  const std::string& soundId() const { return playback_.id; }
  const std::string& tag() const { return playback_.tag; }
  // As set, unclamped.
  double volume() const { return volume_; }
  // Takes effect at once while playing.
  void setVolume(double volume);
  // Silent: no completion follows. Does nothing once ended.
  void stop();
  bool playing() const { return playing_ && !link_.expired(); }

 protected:
  ErrorSink errorSink() const override;

 private:
  friend class Sounds;
  std::weak_ptr<SoundLink> link_;
  ChannelSerial serial_;
  Playback playback_;
  double volume_;
  bool playing_ = true;
  TimerId completion_ = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace rt
