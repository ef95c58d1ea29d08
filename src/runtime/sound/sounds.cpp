/*
 * Plays library sounds on channels whose end is a scheduler entry, so timing does not depend on
 * the output. play() builds a channel, puts it on the playing list and books its completion; that
 * entry leads to complete(), which takes the channel off the list before sending the event. stop()
 * cancels the entry and shares release() with the natural end. The playing list holds strong
 * references, while the scheduled entry holds a weak one.
 */
#include "runtime/sound/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace rt {

namespace {

// Up to 4 decimals, trailing zeros dropped: 0.18543 -> "0.1854", 1 -> "1".
std::string formatLevel(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  // "1.0000" becomes "1." here and loses its point next; "10.0000" keeps its integer zero, because
  // the trimming stops at the point.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A small negative such as -0.00001 is printed as "-0.0000" and would otherwise end up as "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string channelName(const SoundChannel& c) {
  return (c.tag().empty() ? std::string("-") : c.tag()) + " " + c.soundId();
}

}  // namespace

Sounds::Sounds(Runtime& runtime)
    : runtime_(runtime),
      link_(std::make_shared<SoundLink>(SoundLink{*this, runtime})),
      output_(std::make_unique<SilentOutput>()) {}

Sounds::~Sounds() {
  // Completions are tied to link_ and are dropped with it; the output goes
  // before the channels it may still be reading.
  output_.reset();
  for (auto& c : playing_) c->playing_ = false;
}

SoundChannelPtr Sounds::play(const std::string& id, const PlayOptions& options) {
  const SoundInfo* info = runtime_.library().sound(id);
  if (!info) throw Error("unknown sound: " + id);
  if (options.loops < 0) throw Error("sound " + id + ": negative loop count " + std::to_string(options.loops));
  if (options.startMs < 0) throw Error("sound " + id + ": negative start " + std::to_string(options.startMs));

  const int plays = std::max(1, options.loops);
  // Length of one play, at least 0: a 1000 ms sound started at 400 lasts 600, and a start of 1500
  // is cut to 1000 and gives 0. It is 64 bits wide so that span * plays below is not computed in
  // int.
  const std::int64_t span = std::max(0, info->lengthMs - std::min(options.startMs, info->lengthMs));
  SoundChannel::Playback playback{id, options.tag, info->file, options.startMs, plays, runtime_.now()};
  auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, link_, nextSerial_++, std::move(playback),
                                                options.volume);
  playing_.push_back(channel);
  std::weak_ptr<SoundChannel> weak = channel;
  // With a span of 600 and 3 plays the entry is due 1800 ms from now, and this one entry covers
  // all the plays.
  channel->completion_ = runtime_.scheduler().schedule(
      runtime_.now() + span * plays,
      [this, weak] {
        if (auto c = weak.lock()) complete(c);
      },
      link_);

  runtime_.trace("sound", "play " + channelName(*channel) + " loops=" + std::to_string(options.loops) +
                              " start=" + std::to_string(options.startMs) + " vol=" + formatLevel(options.volume));
  output_->start(voiceOf(*channel));
  return channel;
}

// Serves new plays and outputs swapped in mid-sound alike: a channel begun at 2000 and described
// at 2750 reports 750 ms elapsed.
OutputVoice Sounds::voiceOf(const SoundChannel& c) const {
  const auto& p = c.playback_;
  return OutputVoice{.serial = c.serial_,
                     .id = p.id,
                     .root = runtime_.library().root(),
                     .file = p.file,
                     .startMs = p.startMs,
                     .plays = p.plays,
                     .elapsedMs = runtime_.now() - p.startedAt,
                     .volume = c.volume_};
}

void Sounds::setGlobalVolume(double volume) {
  globalVolume_ = volume;
  runtime_.trace("volume", formatLevel(volume));
  output_->setGlobalVolume(volume);
}

void Sounds::useOutput(std::unique_ptr<SoundOutput> output) {
  if (!output) output = std::make_unique<SilentOutput>();
  output_ = std::move(output);
  runtime_.log("sound output: " + output_->name());
  // A new output has not seen earlier volume calls, so it gets the global level before any channel
  // starts on it.
  output_->setGlobalVolume(globalVolume_);
  for (const auto& c : playing_) output_->start(voiceOf(*c));
}

void Sounds::stop(SoundChannel& channel) {
  // Without the cancel, a channel that the caller still holds would send its completion later,
  // since the entry's weak pointer would still lock.
  runtime_.scheduler().cancel(channel.completion_);
  const SoundChannelPtr keep = release(channel);  // the list may have held the last reference
  runtime_.trace("sound", "stop " + channelName(channel));
}

void Sounds::volumeChanged(SoundChannel& channel) {
  runtime_.trace("sound", "vol " + channelName(channel) + " " + formatLevel(channel.volume_));
  output_->setVolume(channel.serial_, channel.volume_);
}

// The channel is released before the event goes out, so a listener finds it no longer playing and
// off the list. The caller's pointer keeps it alive through the dispatch.
void Sounds::complete(const SoundChannelPtr& channel) {
  (void)release(*channel);
  runtime_.trace("sound", "end " + channelName(*channel));
  Event e(ev::kSoundComplete);
  channel->dispatchEvent(e);
}

// Moves the list's pointer out before the erase, so the channel is not destroyed while the
// reference to it is still in use. Returns null when the channel is not on the list.
SoundChannelPtr Sounds::release(SoundChannel& channel) {
  channel.playing_ = false;
  output_->stop(channel.serial_);
  auto it = std::find_if(playing_.begin(), playing_.end(), [&](const auto& c) { return c.get() == &channel; });
  if (it == playing_.end()) return nullptr;
  SoundChannelPtr held = std::move(*it);
  playing_.erase(it);
  return held;
}

}  // namespace rt
