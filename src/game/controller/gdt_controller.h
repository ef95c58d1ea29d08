// Decides when advertisements are shown and hands control back when they
// are over: holds the start-up until the extension's splash phase ends (or
// its wait limit passes), shows an interstitial when the app comes back
// after more than kAwayLimitMs, and serves the game's requests. Where the
// facade is unsupported, or its context could not be opened, and while
// GameData::canShowAd is false, every request completes at once.
//
// Callbacks take no arguments; callers capture their object weakly. A
// callback may run before the call that passed it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/core/event.h"
#include "runtime/core/scheduler.h"

namespace rt {
class Runtime;
}

namespace game {

class AdExtension;

class GDTController {
 public:
  using Callback = std::function<void()>;
  // Away for longer than this, the app shows an interstitial on its return.
  static constexpr std::int64_t kAwayLimitMs = 5000;

  explicit GDTController(rt::Runtime& runtime);
  ~GDTController();
  GDTController(const GDTController&) = delete;
  GDTController& operator=(const GDTController&) = delete;
  static GDTController& getInstance();

  // Starts the extension with config and calls back once when the splash
  // phase ends: at once where unsupported, else on "splash_complete" or
  // when the settings' splash wait limit has passed, whichever is first.
  void init(const rt::Record& config, Callback callback);
  // A second request of a kind before the first completes drops the
  // first's callback.
  void showInterstitial(Callback callback = {});
  void showNative(Callback callback = {});
  void hideBanner(bool hidden);
  void changeBannerPosition(int position);
  void removeAds();

  bool isSupported() const { return ads_ != nullptr; }
  bool isSplashComplete() const { return isSplashComplete_; }
  bool isAdShowed() const { return isAdShowed_; }
  std::int64_t lastStamp() const { return lastStamp_; }

 private:
  void splashComplete();
  void onSplashComplete(rt::Event&) { splashComplete(); }
  void onInterstitialComplete(rt::Event&) { adComplete(interstitialRequest_); }
  void onNativeComplete(rt::Event&) { adComplete(nativeRequest_); }
  void onActivate(rt::Event&);
  void onDeactivate(rt::Event&);
  void show(Callback& request, Callback callback, void (*showOnFacade)(AdExtension&));
  void adComplete(Callback& request);

  rt::Runtime& runtime_;
  // Set only where the facade is supported and has its context.
  std::shared_ptr<AdExtension> ads_;
  bool isSplashComplete_ = false;
  bool isAdShowed_ = false;
  std::int64_t lastStamp_ = 0;
  Callback splashRequest_;
  Callback interstitialRequest_;
  Callback nativeRequest_;
  std::optional<rt::TimerId> splashLimitTimer_;
};

}  // namespace game
