// The app's settings: one JSON object read at start over built-in defaults,
// so the game runs without a file. Identifiers and addresses only; nothing
// secret belongs here, and no value is ever written to the log.
//
// Keys (all optional):
//   "adAppId", "adInterstitialId", "adNativeId"  texts: the advertising
//       network's account identifiers for the start-up's advertising record
//   "adExtensionId"     text: id of the advertising extension's context
//   "appInfoAddress"    https address of the app-info service; the request's
//                       path is appended to it (a trailing '/' is dropped)
//   "siteAddress"       https root address of the maker's site
//   "splashWaitLimitMs" integer, 0 to 3600000: longest wait for the splash
//   "language"          language tag ("zh-CN"); empty: from the locale
//
// The file is the app's to choose (a command-line option); without one it is
// defaultPath(): $XDG_CONFIG_HOME/shapewalk/settings.json, or
// ~/.config/shapewalk/settings.json.
//
// A file that is not JSON or not an object: an error naming the file is
// logged and every default is kept. A key of the wrong type or with a bad
// value: an error naming the file and the key is logged and that key keeps
// its default; the other keys still apply. Unknown keys are logged and
// ignored. A missing file is logged once and changes nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/platform/environment.h"

namespace rt {

class Runtime;

struct SettingsValues {
  std::string adAppId;
  std::string adInterstitialId;
  std::string adNativeId;
  std::string adExtensionId = "com.shapewalk.ads";
  // Placeholders on a reserved domain until the maker's own are set.
  std::string appInfoAddress = "https://appinfo.shapewalk.example";
  std::string siteAddress = "https://www.shapewalk.example/";
  std::int64_t splashWaitLimitMs = 8000;
  std::string language;
};

class Settings {
 public:
  explicit Settings(Runtime& runtime) : runtime_(runtime) {}

  const SettingsValues& values() const { return values_; }
  void set(SettingsValues values) { values_ = std::move(values); }

  enum class Loaded { read, missing, malformed };
  // Starts again from the built-in defaults and applies the file's keys.
  // `read` also when single keys were rejected.
  Loaded load(const std::filesystem::path& file);

  // Empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
  [[nodiscard]] static std::filesystem::path defaultPath(const EnvLookup& env = processEnv);

 private:
  Runtime& runtime_;
  SettingsValues values_;
};

}  // namespace rt
