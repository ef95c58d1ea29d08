/*
 * Repeats one track by starting a new channel whenever the current one completes. At most one
 * channel is held, and the completion listener is taken off before that channel is replaced or
 * stopped.
 */
#include "game/controller/sound/bg_sound.h"

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/sound/sounds.h"

namespace game {

namespace {
constexpr const char kTag[] = "music";
}

BgSound::BgSound(rt::Runtime& runtime, Level bgVolume)
    : runtime_(runtime), sounds_(runtime.get<rt::Sounds>()), bgVolume_(std::move(bgVolume)) {}

BgSound::~BgSound() { release(); }

void BgSound::changeSound(const std::string& id) {
  if (id == soundId_) return;
  // Checked before release(), since the old channel could not be resumed once stopped.
  if (!runtime_.library().sound(id)) throw rt::Error("music: unknown sound " + id);
  release();
  soundId_ = id;
  playFromStart();
}

void BgSound::update() {
  if (channel_) channel_->setVolume(bgVolume_());
}

void BgSound::playFromStart() {
  channel_ = sounds_.play(soundId_, rt::PlayOptions{kTag, 0, 1, bgVolume_()});
  channel_->listen(rt::ev::kSoundComplete, this, &BgSound::onEnd);
}

// Played once per channel, so each round takes the level of its moment.
void BgSound::onEnd(rt::Event&) {
  channel_->unlisten(rt::ev::kSoundComplete, this, &BgSound::onEnd);
  playFromStart();
}

void BgSound::release() {
  if (!channel_) return;
  // Unlistened before the stop, so that no completion sent by the stop could start another round.
  channel_->unlisten(rt::ev::kSoundComplete, this, &BgSound::onEnd);
  channel_->stop();
  channel_.reset();
}

}  // namespace game
