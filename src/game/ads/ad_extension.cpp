/*
 * Joins the game to the advertising extension in both directions. Outgoing operations pass through
 * callExtension(), which drops them off Android or without a context. Incoming status messages go
 * through onStatus() to onAdsMessage(), which reads the JSON and dispatches the matching event.
 * AdExtensionSlot keeps the shared instance for the run, but only one that has a context.
 */
#include "game/ads/ad_extension.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/ads/ad_events.h"
#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/json_text.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/extensions.h"
#include "runtime/platform/settings.h"

namespace game {

namespace {

// Keeps the run's instance; `kept` is the one a second construction clashes with.
struct AdExtensionSlot {
  explicit AdExtensionSlot(rt::Runtime&) {}
  std::shared_ptr<AdExtension> kept;
};

// A missing key, a value that is not text and a message that is not an object all give an empty
// text.
std::string textField(const rt::Record& message, const char* key) {
  const auto it = message.find(key);
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only the text "true" counts; the JSON value true does not.
bool isTrueText(const rt::Record& message, const char* key) { return textField(message, key) == "true"; }

// Converting a double outside the range of int is undefined, so the value is limited first: 1e12
// gives 2147483647, -2.7 gives -2, and NaN or infinity gives 0.
int clampToInt(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::min(std::max(v, lo), hi)));
}

// Numbers and numeric texts; anything else is 0.
int intField(const rt::Record& message, const char* key) {
  const auto it = message.find(key);
  if (it == message.end()) return 0;
  if (it->is_number_integer()) {
    // Read as unsigned where it is, so that a value above the int64 range stays positive and
    // clamps to the top.
    const auto v = it->is_number_unsigned() ? static_cast<double>(it->get<std::uint64_t>())
                                            : static_cast<double>(it->get<std::int64_t>());
    return clampToInt(v);
  }
  if (it->is_number()) return clampToInt(it->get<double>());
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    int v = 0;
    // The whole text must be an int: "320" gives 320, but "320px" and "320.5" give 0. So does
    // "99999999999", which as a JSON number would be clamped instead.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
  }
  return 0;
}

rt::Record fieldOrNull(const rt::Record& message, const char* key) {
  const auto it = message.find(key);
  return it != message.end() ? *it : rt::Record();
}

}  // namespace

AdExtension::AdExtension(rt::Runtime& runtime) : runtime_(runtime) {
  auto& slot = runtime_.get<AdExtensionSlot>();
  // The slot is still empty while getInstance() constructs, so this stops only a construction
  // after an instance has been kept.
  if (slot.kept) throw rt::Error(kSingletonError);
  const std::string& id = runtime_.get<rt::Settings>().values().adExtensionId;
  context_ = runtime_.get<rt::Extensions>().createContext(id);
  // The object can still be used without a context: its calls are skipped and no status reaches
  // it.
  if (!context_) {
    runtime_.log(
        "[AdExtension] the extension context is null: make sure the extension's descriptor is set up "
        "correctly (extension id " +
        id + ")");
    return;
  }
  context_->listen(rt::ExtensionContext::kStatus, this, &AdExtension::onStatus);
}

AdExtension::~AdExtension() {
  if (context_) context_->unlisten(rt::ExtensionContext::kStatus, this, &AdExtension::onStatus);
}

std::shared_ptr<AdExtension> AdExtension::getInstance() {
  auto& slot = GameData::instance<AdExtensionSlot>();
  if (slot.kept) return slot.kept;
  auto made = std::make_shared<AdExtension>(GameData::runtime());
  // Without a context the instance is not kept, so the next getInstance() makes a new one and
  // tries again.
  if (made->hasContext()) slot.kept = made;
  return made;
}

bool AdExtension::isSupported() { return GameData::isAndroid(); }

// Lays config over the defaults key by key, and keys without a default pass through. {"bannerId":
// "b"} changes that one field and leaves bannerPosition at 2; a config that is not an object
// leaves all the defaults.
rt::Record AdExtension::mergedConfig(const rt::Record& config) {
  rt::Record merged = {{"appId", ""},          {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 2},
                       {"interstitialId", ""}, {"videoId", ""},  {"nativeId", ""}};
  if (config.is_object())
    for (const auto& [key, value] : config.items()) merged[key] = value;
  return merged;
}

template <class... Args>
void AdExtension::callExtension(const char* operation, Args&&... args) {
  // Tested before the context, so off Android a call ends without a log line.
  if (!isSupported()) return;
  if (!context_) {
    devLog(std::string(operation) + " skipped: no extension context");
    return;
  }
  context_->call(operation, std::forward<Args>(args)...);
}

void AdExtension::init(const rt::Record& config) {
  // The replace handler substitutes bytes that are not UTF-8, where the strict default would
  // throw.
  callExtension("init", mergedConfig(config).dump(-1, ' ', false, rt::Record::error_handler_t::replace));
}
void AdExtension::showInterstitial(InterstitialOptions options) { callExtension("showInterstitial", options.asPopup); }
void AdExtension::showNative() { callExtension("showNative"); }
void AdExtension::showVideo() { callExtension("showVideo"); }
void AdExtension::initAds() { callExtension("initAds"); }
void AdExtension::hideBanner(bool hidden) { callExtension("hideBanner", hidden); }
void AdExtension::setBannerPosition(int position) { callExtension("setBannerPosition", position); }
void AdExtension::removeAds() { callExtension("removeAds"); }

void AdExtension::devLog(const std::string& message) const {
  if (logEnabled_) runtime_.log("[AdExtension] " + message);
}

void AdExtension::onStatus(rt::Event& e) {
  const std::string code = textField(e.data, "code");
  const std::string level = textField(e.data, "level");
  devLog(level);
  // A message under another code goes no further than the development log.
  if (code == "ads") onAdsMessage(level);
}

void AdExtension::onAdsMessage(const std::string& level) {
  const std::optional<rt::Record> read = rt::tryReadJson(level);
  if (!read || !read->is_object()) return;
  const rt::Record& message = *read;
  const std::string type = textField(message, "type");
  const std::string action = textField(message, "action");

  // The order matters for video: "complete" is tested before the branch that takes every other
  // video action. A splash message counts whatever its action, an interstitial only when closed,
  // and combinations without a branch are dropped.
  if (type == "splash") {
    SplashAdEvent event;
    dispatchEvent(event);
  } else if (type == "interstitial" && action == "closed") {
    InterstitialAdEvent event(isTrueText(message, "complete"));
    dispatchEvent(event);
  } else if (type == "video" && action == "complete") {
    VideoAdEvent event(VideoAdEvent::VIDEO_COMPLETE, {{"complete", isTrueText(message, "complete")}});
    dispatchEvent(event);
  } else if (type == "video") {
    VideoAdEvent event(VideoAdEvent::VIDEO_Event,
                       {{"message", fieldOrNull(message, "event")}, {"extra", fieldOrNull(message, "extra")}});
    dispatchEvent(event);
  } else if (type == "native" && action == "complete") {
    NativeAdEvent event;
    dispatchEvent(event);
  } else if (type == "banner" && action == "show") {
    BannerAdEvent event(intField(message, "width"), intField(message, "height"));
    dispatchEvent(event);
  }
}

rt::EventDispatcher::ErrorSink AdExtension::errorSink() const {
  // The sink captures the runtime and not this, so it can still be called after the AdExtension is
  // gone, as long as the runtime lives.
  rt::Runtime* runtime = &runtime_;
  return [runtime](const std::string& message) { runtime->log(message); };
}

}  // namespace game
