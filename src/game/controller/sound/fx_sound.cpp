/*
 * Plays a sound as a chain of single-play channels, counting each completion until the wanted
 * number is reached. The constructor starts the first play, and onPlayEnd() starts the next or
 * finishes with the callback and then the event. stop(), destroy() and the destructor all go
 * through release(), which silences the chain for good.
 */
#include "game/controller/sound/fx_sound.h"

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/sound/sounds.h"

namespace game {

namespace {
constexpr const char kTag[] = "fx";
}

FxSound::FxSound(rt::Runtime& runtime, Level fxVolume, std::string sound_id, int loop, Callback onComplete,
                 FxGroup groupId, int startOffset)
    : runtime_(runtime),
      sounds_(runtime.get<rt::Sounds>()),
      fxVolume_(std::move(fxVolume)),
      sound_id_(std::move(sound_id)),
      loop_(loop),
      onComplete_(std::move(onComplete)),
      groupId_(groupId),
      startOffset_(startOffset) {
  if (loop_ < 0) throw rt::Error("sound effect " + sound_id_ + ": negative play count " + std::to_string(loop_));
  playOnce();
}

FxSound::~FxSound() { release(); }

void FxSound::stop() { release(); }

void FxSound::destroy() {
  release();
  onComplete_ = nullptr;
}

void FxSound::update() {
  if (channel_) channel_->setVolume(fxVolume_());
}

// Once per channel, so every play takes the level of its moment.
void FxSound::playOnce() {
  channel_ = sounds_.play(sound_id_, rt::PlayOptions{kTag, startOffset_, 1, fxVolume_()});
  channel_->listen(rt::ev::kSoundComplete, this, &FxSound::onPlayEnd);
}

void FxSound::onPlayEnd(rt::Event&) {
  // The completion event may let the owner drop this effect.
  const auto keep = weak_from_this().lock();
  channel_->unlisten(rt::ev::kSoundComplete, this, &FxSound::onPlayEnd);
  channel_.reset();
  ++playsDone_;
  // With a count of 3, the completions that bring playsDone_ to 1 and 2 start another play, and
  // the third falls through to the callback.
  if (loop_ == 0 || playsDone_ < loop_) {
    playOnce();
    return;
  }
  if (onComplete_) {
    // Moved out and cleared before the call, so it runs once at most and may itself destroy this
    // effect.
    const Callback done = std::move(onComplete_);
    onComplete_ = nullptr;
    runtime_.call(done, "sound effect completion");
  }
  // Stopped or replaced from its own callback: no completion then.
  if (stopped_) return;
  rt::Event e(rt::ev::kSoundComplete);
  dispatchEvent(e);
}

void FxSound::release() {
  // Set even without a channel: during the completion callback channel_ is already null, and this
  // flag alone holds back the event.
  stopped_ = true;
  if (!channel_) return;
  channel_->unlisten(rt::ev::kSoundComplete, this, &FxSound::onPlayEnd);
  channel_->stop();
  channel_.reset();
}

}  // namespace game
