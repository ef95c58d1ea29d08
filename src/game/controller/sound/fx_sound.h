// One effect of the controller: a sound played a number of times (0 for
// endless) from a start offset. Each play takes the controller's effects
// level of its moment. After the last play the completion callback runs,
// then the effect sends rt::ev::kSoundComplete. A stopped effect does
// neither.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/event.h"
#include "runtime/sound/sound_channel.h"

namespace rt {
class Runtime;
class Sounds;
}  // namespace rt

namespace game {

// A group effect plays at once; queued ones play one after another.
enum class FxGroup { queued = 0, group = 1 };

class FxSound : public rt::EventDispatcher, public std::enable_shared_from_this<FxSound> {
 public:
  using Callback = std::function<void()>;
  using Level = std::function<double()>;

  // Starts playing at once. Throws rt::Error for an id the library does not
  // hold, a negative play count or a negative start offset.
  FxSound(rt::Runtime& runtime, Level fxVolume, std::string sound_id, int loop = 1, Callback onComplete = {},
          FxGroup groupId = FxGroup::queued, int startOffset = 0);
  ~FxSound() override;

  // Silent: no callback, no completion event.
  void stop();
  void destroy();
  void update();

  [[nodiscard]] const std::string& sound_id() const { return sound_id_; }
  [[nodiscard]] int loop() const { return loop_; }
  [[nodiscard]] int playsDone() const { return playsDone_; }
  [[nodiscard]] FxGroup groupId() const { return groupId_; }
  [[nodiscard]] int startOffset() const { return startOffset_; }
  [[nodiscard]] bool playing() const { return channel_ != nullptr; }

 private:
  void playOnce();
  void onPlayEnd(rt::Event&);
  void release();

  rt::Runtime& runtime_;
  rt::Sounds& sounds_;
  Level fxVolume_;
  std::string sound_id_;
  int loop_;
  int playsDone_ = 0;
  Callback onComplete_;
  FxGroup groupId_;
  int startOffset_;
  rt::SoundChannelPtr channel_;
  bool stopped_ = false;
};

}  // namespace game
