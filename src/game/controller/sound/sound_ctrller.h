// The shell's second sound service: a music track and effects played at
// once (group effects) or one after another (queued), with two levels and
// an automatic mute for the time the app is inactive.
//
// A queued effect holds the queue until it ends, is stopped with stopFx or
// stopAllFxs, or is replaced by an effect of the same id; then the next
// request plays. A queued request whose sound is missing at its turn is
// reported to the development log and skipped.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/controller/sound/bg_sound.h"
#include "game/controller/sound/fx_sound.h"

namespace rt {
class Runtime;
}

namespace game {

struct FxRequest {
  std::string sound_id;
  int loop = 1;  // number of plays, 0 for endless
  std::function<void()> onComplete;
  std::function<void()> onStart;
  FxGroup group = FxGroup::queued;
  int startOffset = 0;  // ms
};

class SoundCtrller {
 public:
  using Callback = std::function<void()>;
  static constexpr double kDefaultBgMulti = 0.3;

  explicit SoundCtrller(rt::Runtime& runtime);
  SoundCtrller(const SoundCtrller&) = delete;
  SoundCtrller& operator=(const SoundCtrller&) = delete;
  // The instance of the current run.
  static SoundCtrller& getInstance();

  // Throws rt::Error when an effect made now cannot play (unknown id,
  // negative count or offset); nothing is registered then.
  void showFx(const std::string& id, int loop = 1, Callback onComplete = {}, FxGroup group = FxGroup::queued,
              Callback onStart = {}, int startOffset = 0);
  // A group effect played once, unless one of that id is registered.
  void tryShow(const std::string& id);
  [[nodiscard]] bool hasFx(const std::string& id) const { return fxList_.contains(id); }
  // Silent; the effect is unregistered and frees the queue if it held it.
  void stopFx(const std::string& id);
  void stopAllFxs();

  void autoMute(bool on);
  [[nodiscard]] bool isAutoMute() const { return isAutoMute_; }

  // Effective levels: 0 while the automatic mute is on.
  [[nodiscard]] double bgVolume() const { return isAutoMute_ ? 0 : bgVolume_ * bgMulti_; }
  [[nodiscard]] double fxVolume() const { return isAutoMute_ ? 0 : fxVolume_; }
  // Store the level and apply it at once.
  void setBgVolume(double level);
  void setFxVolume(double level);
  void changeBgMulti(double factor);
  void toggleMusic();
  void toggleFx();

  // Throws rt::Error for an id the library does not hold.
  void showMusic(const std::string& id) { music_.changeSound(id); }
  [[nodiscard]] const BgSound& music() const { return music_; }

  [[nodiscard]] bool isFxPlaying() const { return !holder_.expired(); }
  [[nodiscard]] std::size_t queuedCount() const { return appendList_.size(); }
  [[nodiscard]] const std::map<std::string, std::shared_ptr<FxSound>>& fxList() const { return fxList_; }

 private:
  void play(FxRequest request);
  void playQueued();
  void onEffectEnd(const std::shared_ptr<FxSound>& fx);
  void release(const FxSound& fx);
  void updateEffects();

  rt::Runtime& runtime_;
  std::map<std::string, std::shared_ptr<FxSound>> fxList_;
  std::deque<FxRequest> appendList_;
  // The queued effect that plays; expired when none does.
  std::weak_ptr<FxSound> holder_;
  double bgVolume_ = 1;
  double bgMulti_ = kDefaultBgMulti;
  double fxVolume_ = 1;
  bool isAutoMute_ = false;
  BgSound music_;
};

}  // namespace game
