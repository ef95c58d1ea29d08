/*
 * Turns the advertising extension's completion events, a start-up timer and the app's leaving and
 * returning into callbacks for the game. A request parks its callback in the slot of its kind
 * before anything is started, and the matching event, or an immediate completion when no
 * advertisement can be shown, takes it out and runs it. A null ads_ stands for "no advertisements"
 * in every method. The splash phase ends once, and until then no interstitial is shown on return
 * to the app.
 */
#include "game/controller/gdt_controller.h"

#include <utility>

#include "game/ads/ad_events.h"
#include "game/ads/ad_extension.h"
#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/settings.h"

namespace game {

GDTController::GDTController(rt::Runtime& runtime) : runtime_(runtime) {
  if (!AdExtension::isSupported()) return;
  auto ads = AdExtension::getInstance();
  if (!ads->hasContext()) {
    // The start-up must not wait for a splash that cannot come.
    runtime_.log("[GDTController] no advertising extension context; going on without advertisements");
    return;
  }
  ads_ = std::move(ads);
  ads_->listen(SplashAdEvent::AD_COMPLETE, this, &GDTController::onSplashComplete);
  ads_->listen(InterstitialAdEvent::AD_COMPLETE, this, &GDTController::onInterstitialComplete);
  ads_->listen(NativeAdEvent::AD_COMPLETE, this, &GDTController::onNativeComplete);
  runtime_.stage().listen(rt::ev::kActivate, this, &GDTController::onActivate);
  runtime_.stage().listen(rt::ev::kDeactivate, this, &GDTController::onDeactivate);
}

GDTController::~GDTController() {
  // The timer's function uses this object, so it must not outlive it.
  if (splashLimitTimer_) runtime_.scheduler().cancel(*splashLimitTimer_);
  if (!ads_) return;
  ads_->unlisten(SplashAdEvent::AD_COMPLETE, this, &GDTController::onSplashComplete);
  ads_->unlisten(InterstitialAdEvent::AD_COMPLETE, this, &GDTController::onInterstitialComplete);
  ads_->unlisten(NativeAdEvent::AD_COMPLETE, this, &GDTController::onNativeComplete);
  runtime_.stage().unlisten(rt::ev::kActivate, this, &GDTController::onActivate);
  runtime_.stage().unlisten(rt::ev::kDeactivate, this, &GDTController::onDeactivate);
}

GDTController& GDTController::getInstance() { return GameData::instance<GDTController>(); }

void GDTController::init(const rt::Record& config, Callback callback) {
  splashRequest_ = std::move(callback);
  // The callback is stored before this test because splashComplete takes it from the member, also
  // when it answers at once.
  if (!ads_ || isSplashComplete_) {
    splashComplete();
    return;
  }
  // A second init during the wait replaces the callback but keeps the first timer, so the limit
  // counts from the first call.
  if (!splashLimitTimer_) {
    const std::int64_t limit = runtime_.get<rt::Settings>().values().splashWaitLimitMs;
    splashLimitTimer_ = runtime_.scheduler().schedule(runtime_.now() + limit, [this, limit] {
      // The timer has fired, so its id is dropped first; otherwise splashComplete would cancel a
      // timer that is already over.
      splashLimitTimer_.reset();
      if (isSplashComplete_) return;
      runtime_.log("[GDTController] no end of the splash phase after " + std::to_string(limit) + " ms; going on");
      splashComplete();
    });
  }
  ads_->init(config);
}

void GDTController::splashComplete() {
  if (splashLimitTimer_) {
    runtime_.scheduler().cancel(*splashLimitTimer_);
    splashLimitTimer_.reset();
  }
  // Only the first end of the splash phase calls back; a request made after
  // it is answered at once.
  auto callback = std::exchange(splashRequest_, nullptr);
  // Set before the callback runs, so that an init made from inside it is answered at once.
  isSplashComplete_ = true;
  if (callback) callback();
}

void GDTController::onDeactivate(rt::Event&) { lastStamp_ = runtime_.now(); }

void GDTController::onActivate(rt::Event&) {
  // An absence of exactly 5000 ms shows nothing, 5001 ms does. An advertisement still marked as
  // shown prevents a second one on top of it.
  if (isSplashComplete_ && runtime_.now() - lastStamp_ > kAwayLimitMs && !isAdShowed_) showInterstitial();
}

void GDTController::showInterstitial(Callback callback) {
  runtime_.log("[GDTController] interstitial requested");
  show(interstitialRequest_, std::move(callback), [](AdExtension& ads) { ads.showInterstitial({.asPopup = true}); });
}

void GDTController::showNative(Callback callback) {
  show(nativeRequest_, std::move(callback), [](AdExtension& ads) { ads.showNative(); });
}

void GDTController::show(Callback& request, Callback callback, void (*showOnFacade)(AdExtension&)) {
  request = std::move(callback);
  if (!GameData::canShowAd || !ads_) {
    adComplete(request);
    return;
  }
  // Marked before the facade is called: if the completion arrives during that call, adComplete's
  // false is the value that stays.
  isAdShowed_ = true;
  showOnFacade(*ads_);
}

void GDTController::adComplete(Callback& request) {
  isAdShowed_ = false;
  // Taken before the call, so a request that the callback makes is kept.
  auto callback = std::exchange(request, nullptr);
  if (callback) callback();
}

void GDTController::hideBanner(bool hidden) {
  if (ads_) ads_->hideBanner(hidden);
}

void GDTController::changeBannerPosition(int position) {
  if (ads_) ads_->setBannerPosition(position);
}

void GDTController::removeAds() {
  if (ads_) ads_->removeAds();
}

}  // namespace game
