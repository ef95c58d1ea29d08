// The controller's music track: one sound, repeated without end, at the
// level the controller gives at each start and update.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/event.h"
#include "runtime/sound/sound_channel.h"

namespace rt {
class Runtime;
class Sounds;
}  // namespace rt

namespace game {

class BgSound {
 public:
  using Level = std::function<double()>;

  BgSound(rt::Runtime& runtime, Level bgVolume);
  ~BgSound();
  BgSound(const BgSound&) = delete;
  BgSound& operator=(const BgSound&) = delete;

  // The same id as the current one does nothing. Throws rt::Error for an
  // id the library does not hold; the track goes on unchanged then.
  void changeSound(const std::string& id);
  void update();
  [[nodiscard]] const std::string& soundId() const { return soundId_; }

 private:
  void playFromStart();
  void onEnd(rt::Event&);
  void release();

  rt::Runtime& runtime_;
  rt::Sounds& sounds_;
  Level bgVolume_;
  std::string soundId_;
  rt::SoundChannelPtr channel_;
};

}  // namespace game
