// What the app may know of the device it runs on. Every value can be set,
// so tests and the headless driver can play any device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/platform/environment.h"

namespace rt {

class Runtime;

class Device {
 public:
  // Reads the language from the environment's locale and the OS text from
  // the kernel. The manufacturer is a fixed desktop text: it never contains
  // "Android" or "iOS", so device-only features stay off here.
  explicit Device(Runtime& runtime);

  // System language code, e.g. "en-US", "zh-CN", "zh-TW". The app sets it
  // from --lang or a setting; by default it comes from the locale.
  const std::string& language() const { return language_; }
  void setLanguage(std::string code) { language_ = std::move(code); }
  const std::string& manufacturer() const { return manufacturer_; }
  void setManufacturer(std::string text) { manufacturer_ = std::move(text); }
  const std::string& os() const { return os_; }
  void setOs(std::string text) { os_ = std::move(text); }
  // Screen pixels per inch; the window sets it from the display.
  double dpi() const { return dpi_; }
  void setDpi(double dpi) { dpi_ = dpi; }

  // "zh_CN.UTF-8", "zh-CN", "sr_RS@latin" give "zh-CN", "zh-CN", "sr-RS";
  // none when the text is not a language tag. Used for --lang and settings.
  [[nodiscard]] static std::optional<std::string> languageTag(std::string_view text);
  // The language of a locale name: "C", "POSIX", empty and unreadable
  // names give "en-US".
  [[nodiscard]] static std::string languageOfLocale(std::string_view locale);
  // The locale that names messages, by the usual precedence: LC_ALL, then
  // LC_MESSAGES, then LANG; the first one set and non-empty wins.
  [[nodiscard]] static std::string languageOfEnvironment(const EnvLookup& env);

 private:
  std::string language_;
  std::string manufacturer_;
  std::string os_;
  double dpi_ = 96;
};

}  // namespace rt
