// The advertising extension's status messages, as the extension sends them:
// the first line is the code, the rest the level.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/ad_extension.h"
#include "game/vo/game_data.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/device.h"
#include "runtime/platform/extensions.h"
#include "runtime/platform/settings.h"

namespace {

// Its constructor moves the StatusSender it is given into the caller's optional, so the fuzz
// target can send status messages itself. call() answers with nothing, whatever the operation.
class QuietExtension : public rt::Extension {
 public:
  explicit QuietExtension(rt::StatusSender sender, std::optional<rt::StatusSender>& keep) { keep = std::move(sender); }
  std::optional<rt::ExtValue> call(const std::string&, const std::vector<rt::ExtValue>&) override {
    return std::nullopt;
  }
};

// GameData::init() and the registration must both come before getInstance(), which takes its
// runtime from GameData and whose constructor asks for a context under the same adExtensionId.
struct Run {
  Run() {
    game::GameData::init(runtime.stage());
    runtime.get<rt::Device>().setManufacturer("Android");
    runtime.get<rt::Extensions>().registerExtension(
        runtime.get<rt::Settings>().values().adExtensionId,
        [this](rt::StatusSender s) { return std::make_unique<QuietExtension>(std::move(s), sender); });
    ads = game::AdExtension::getInstance();
    for (const char* type : {"splash_complete", "interstitial_complete", "ad_complete", "banner received",
                             "video_complete", "video_event"})
      ads->listen(type, this, &Run::heard);
  }
  void heard(rt::Event& e) { (void)e.data.dump(); }

  // Declared first so that it is destroyed last, after the ads pointer whose object holds a
  // reference to it.
  rt::Runtime runtime;
  std::optional<rt::StatusSender> sender;
  std::shared_ptr<game::AdExtension> ads;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Run run;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The input "ads\n{}" sends the code "ads" with the level "{}". Without a newline the whole
  // input is the level under "ads", the one code that onStatus() passes on to be read.
  const std::size_t cut = text.find('\n');
  const std::string code = cut == std::string::npos ? "ads" : text.substr(0, cut);
  run.sender->send(code, cut == std::string::npos ? text : text.substr(cut + 1));
  run.runtime.advanceBy(0);
  return 0;
}
