/*
 * A channel keeps its own volume and passes changes and stops to the sound service through a weak
 * link, so calls made after the runtime is gone do no harm.
 */
#include "runtime/sound/sound_channel.h"

#include "runtime/core/runtime.h"
#include "runtime/sound/sounds.h"

namespace rt {

SoundChannel::SoundChannel(Key, std::weak_ptr<SoundLink> link, ChannelSerial serial, Playback playback, double volume)
    : link_(std::move(link)), serial_(serial), playback_(std::move(playback)), volume_(volume) {}

void SoundChannel::setVolume(double volume) {
  // Stored even when nothing is playing; the service is told only while the channel plays.
  volume_ = volume;
  if (!playing_) return;
  if (auto link = link_.lock()) link->sounds.volumeChanged(*this);
}

void SoundChannel::stop() {
  if (!playing_) return;
  if (auto link = link_.lock()) link->sounds.stop(*this);
}

EventDispatcher::ErrorSink SoundChannel::errorSink() const {
  // Weak, because a listener may end the runtime's life along with this channel.
  return [link = link_](const std::string& message) {
    if (auto l = link.lock()) l->runtime.reportError("sound listener", message);
  };
}

}  // namespace rt
