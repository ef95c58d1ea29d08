// The events that the advertising facade dispatches; none bubbles. Their
// fields live in Event::data, read back with the static accessors.
#pragma once

#include "runtime/core/event.h"

namespace game {

struct SplashAdEvent : rt::Event {
  static constexpr const char AD_COMPLETE[] = "splash_complete";
  SplashAdEvent() : rt::Event(AD_COMPLETE) {}
};

// Sent when an interstitial closes. A missing adShowed field reads as false.
struct InterstitialAdEvent : rt::Event {
  static constexpr const char AD_COMPLETE[] = "interstitial_complete";
  explicit InterstitialAdEvent(bool adShowed) : rt::Event(AD_COMPLETE, false, {{"adShowed", adShowed}}) {}
  // The extension reported that the advertisement was shown.
  static bool adShowed(const rt::Event& e) { return e.data.value("adShowed", false); }
};

struct NativeAdEvent : rt::Event {
  static constexpr const char AD_COMPLETE[] = "ad_complete";
  NativeAdEvent() : rt::Event(AD_COMPLETE) {}
};

// The two numbers come from the message's width and height; each accessor gives 0 when its field
// is missing.
struct BannerAdEvent : rt::Event {
  static constexpr const char BANNER_RECEIVED[] = "banner received";
  BannerAdEvent(int screenWidth, int adHeight)
      : rt::Event(BANNER_RECEIVED, false, {{"screenWidth", screenWidth}, {"adHeight", adHeight}}) {}
  static int screenWidth(const rt::Event& e) { return e.data.value("screenWidth", 0); }
  static int adHeight(const rt::Event& e) { return e.data.value("adHeight", 0); }
};

// One type serves two events, chosen by eventType. With VIDEO_COMPLETE the record holds
// "complete"; with VIDEO_Event it holds "message" and "extra", either of which may be null.
struct VideoAdEvent : rt::Event {
  static constexpr const char VIDEO_COMPLETE[] = "video_complete";
  static constexpr const char VIDEO_Event[] = "video_event";
  VideoAdEvent(const char* eventType, rt::Record extraData)
      : rt::Event(eventType, false, {{"extraData", std::move(extraData)}}) {}
  // Returns a reference into the event's own data, so copy the record to keep it longer than the
  // event. at() throws when the field is missing, where the value() accessors above give a
  // default.
  static const rt::Record& extraData(const rt::Event& e) { return e.data.at("extraData"); }
};

}  // namespace game
