// What the app may know of the device it runs on. Every value can be set,
// so tests and the headless driver can play any device.
#pragma once

#include <string>

namespace rt {

class Runtime;

class Device {
 public:
  explicit Device(Runtime& runtime);

  // System language code, e.g. "en-US", "zh-CN", "zh-TW".
  const std::string& language() const { return language_; }
  void setLanguage(std::string code) { language_ = std::move(code); }
  const std::string& manufacturer() const { return manufacturer_; }
  void setManufacturer(std::string text) { manufacturer_ = std::move(text); }
  const std::string& os() const { return os_; }
  void setOs(std::string text) { os_ = std::move(text); }
  // Screen pixels per inch.
  double dpi() const { return dpi_; }
  void setDpi(double dpi) { dpi_ = dpi; }

 private:
  std::string language_;
  std::string manufacturer_;
  std::string os_;
  double dpi_ = 96;
};

}  // namespace rt
