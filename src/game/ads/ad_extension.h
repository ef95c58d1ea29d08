// The single facade over the advertising extension: requests become named
// extension operations, the extension's status messages become the events
// of ad_events.h, dispatched on the facade. Works only on Android; every
// other platform skips each operation.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/event.h"

namespace rt {
class Runtime;
class ExtensionContext;
}  // namespace rt

namespace game {

struct InterstitialOptions {
  bool asPopup = false;
};

class AdExtension : public rt::EventDispatcher {
 public:
  static constexpr const char kSingletonError[] = "This is a singleton, use getInstance() instead.";

  // Opens the extension context by the settings' extension id. Throws
  // rt::Error (kSingletonError) while the run's instance exists.
  explicit AdExtension(rt::Runtime& runtime);
  ~AdExtension() override;

  // The run's instance. One whose context could not be opened is handed out
  // but not kept: the next call tries again with a new object.
  static std::shared_ptr<AdExtension> getInstance();
  // The device's manufacturer text contains "Android".
  static bool isSupported();

  bool hasContext() const { return context_ != nullptr; }
  bool logEnabled() const { return logEnabled_; }
  void setLogEnabled(bool enabled) { logEnabled_ = enabled; }

  // Sends "init" with the JSON of mergedConfig(config).
  void init(const rt::Record& config);
  void showInterstitial(InterstitialOptions options = {});
  void showNative();
  void showVideo();
  void initAds();
  void hideBanner(bool hidden);
  void setBannerPosition(int position);
  void removeAds();

  // The defaults with every key of config written over them.
  [[nodiscard]] static rt::Record mergedConfig(const rt::Record& config);

 protected:
  ErrorSink errorSink() const override;

 private:
  template <class... Args>
  void callExtension(const char* operation, Args&&... args);
  void onStatus(rt::Event& e);
  void onAdsMessage(const std::string& level);
  void devLog(const std::string& message) const;

  rt::Runtime& runtime_;
  std::shared_ptr<rt::ExtensionContext> context_;
  bool logEnabled_ = true;
};

}  // namespace game
