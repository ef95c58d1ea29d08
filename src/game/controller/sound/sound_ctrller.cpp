/*
 * Starts effects and keeps the queue moving. fxList_ owns the running effects by id, appendList_
 * holds the requests that wait, and holder_ names the queued effect whose turn it is. When an
 * effect ends or is stopped by id, it leaves fxList_, gives up the holder if it had it, and
 * playQueued() starts the next request. Running sounds read their level through callbacks, so
 * setters store the value first and then call update().
 */
#include "game/controller/sound/sound_ctrller.h"

#include <exception>

#include "game/vo/game_data.h"
#include "runtime/core/runtime.h"

namespace game {

SoundCtrller::SoundCtrller(rt::Runtime& runtime) : runtime_(runtime), music_(runtime, [this] { return bgVolume(); }) {}

SoundCtrller& SoundCtrller::getInstance() { return GameData::instance<SoundCtrller>(); }

void SoundCtrller::showFx(const std::string& id, int loop, Callback onComplete, FxGroup group, Callback onStart,
                          int startOffset) {
  FxRequest request{id, loop, std::move(onComplete), std::move(onStart), group, startOffset};
  // A queued request starts at once only when none waits before it, so it cannot jump the line.
  if (group == FxGroup::group || (appendList_.empty() && !isFxPlaying()))
    play(std::move(request));
  else
    appendList_.push_back(std::move(request));
  // A group effect may have replaced the queued one that held the queue.
  playQueued();
}

void SoundCtrller::tryShow(const std::string& id) {
  if (!hasFx(id)) showFx(id, 1, {}, FxGroup::group);
}

void SoundCtrller::play(FxRequest request) {
  // Built before anything is registered: if it throws, the holder and a running effect of the same
  // id stay as they were.
  auto fx = std::make_shared<FxSound>(
      runtime_, [this] { return fxVolume(); }, request.sound_id, request.loop, std::move(request.onComplete),
      request.group, request.startOffset);
  if (request.group == FxGroup::queued) holder_ = fx;
  // A strong pointer in the effect's own listener would keep the effect alive for good.
  std::weak_ptr<FxSound> weak = fx;
  fx->addEventListener(rt::ev::kSoundComplete, rt::ListenerKey::of(this, &SoundCtrller::onEffectEnd),
                       [this, weak](rt::Event&) {
                         if (auto f = weak.lock()) onEffectEnd(f);
                       });
  if (auto it = fxList_.find(request.sound_id); it != fxList_.end()) {
    const auto old = std::move(it->second);
    fxList_.erase(it);
    old->destroy();
    release(*old);
  }
  fxList_[request.sound_id] = fx;
  // Last, so the callback finds the effect registered and can stop it by id.
  if (request.onStart) runtime_.call(request.onStart, "sound effect start");
}

void SoundCtrller::playQueued() {
  // A request that throws leaves holder_ unset, so the loop goes on to the one behind it.
  while (!isFxPlaying() && !appendList_.empty()) {
    FxRequest next = std::move(appendList_.front());
    appendList_.pop_front();
    const std::string id = next.sound_id;
    try {
      play(std::move(next));
    } catch (const std::exception& e) {
      // Nobody waits for this request to fail; the rest of the queue must not wait for it either.
      runtime_.reportError("queued sound effect " + id, e.what());
    }
  }
}

void SoundCtrller::onEffectEnd(const std::shared_ptr<FxSound>& fx) {
  // Matched by pointer, so an entry of the same id that holds another effect stays.
  std::erase_if(fxList_, [&](const auto& entry) { return entry.second == fx; });
  release(*fx);
  playQueued();
}

void SoundCtrller::release(const FxSound& fx) {
  // The comparison matters when a queued effect replaces one of its own id: holder_ already names
  // the new effect and must not be cleared for the old.
  if (holder_.lock().get() == &fx) holder_.reset();
}

void SoundCtrller::stopFx(const std::string& id) {
  const auto it = fxList_.find(id);
  if (it == fxList_.end()) return;
  const auto fx = std::move(it->second);
  fxList_.erase(it);
  fx->stop();
  release(*fx);
  playQueued();
}

void SoundCtrller::stopAllFxs() {
  auto effects = std::move(fxList_);
  fxList_.clear();
  appendList_.clear();
  holder_.reset();
  for (auto& [id, fx] : effects) fx->stop();
}

void SoundCtrller::autoMute(bool on) {
  isAutoMute_ = on;
  music_.update();
  updateEffects();
}

void SoundCtrller::setBgVolume(double level) {
  bgVolume_ = level;
  music_.update();
}

void SoundCtrller::setFxVolume(double level) {
  fxVolume_ = level;
  updateEffects();
}

void SoundCtrller::changeBgMulti(double factor) {
  bgMulti_ = factor;
  music_.update();
}

void SoundCtrller::toggleMusic() { setBgVolume(1 - bgVolume_); }

void SoundCtrller::toggleFx() { setFxVolume(1 - fxVolume()); }

void SoundCtrller::updateEffects() {
  for (auto& [id, fx] : fxList_) fx->update();
}

}  // namespace game
