/*
 * Checks how Device turns locale names, option texts and environment variables into language tags
 * such as "zh-CN", and that a desktop is not described as a phone. Unusable locales fall back to
 * "en-US", while unusable option texts give no value, so a caller can tell them from a real
 * choice.
 */
#include "runtime/platform/device.h"

#include <gtest/gtest.h>

#include <map>

#include "runtime/core/runtime.h"

namespace rt {
namespace {

TEST(DeviceLanguage, LocaleNamesGiveLanguageCodes) {
  // The encoding after '.' and the modifier after '@' are dropped and '_' becomes '-', so
  // "sr_RS.UTF-8@latin" gives "sr-RS".
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh-CN"}, {"zh_TW.Big5", "zh-TW"}, {"en_US.UTF-8", "en-US"}, {"de_DE@euro", "de-DE"},
      {"sr_RS.UTF-8@latin", "sr-RS"}, {"ja", "ja"}, {"C", "en-US"}, {"C.UTF-8", "en-US"}, {"POSIX", "en-US"},
      {"", "en-US"}, {"x", "en-US"}, {"zh_", "en-US"}, {"1a_B", "en-US"}, {"en US", "en-US"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(Device::languageOfLocale(locale), code) << locale;
}

TEST(DeviceLanguage, TagsFromOptionsAreNormalisedOrRejected) {
  EXPECT_EQ(Device::languageTag("zh_CN"), "zh-CN");
  EXPECT_EQ(Device::languageTag("zh-Hant-TW"), "zh-Hant-TW");
  // Only the separator is normalised; letter case stays as given.
  EXPECT_EQ(Device::languageTag("ZH-tw"), "ZH-tw");
  for (const char* bad : {"", "-", "zh--CN", "zh-", "a", "zh;rm", "../x", "abcdefghij"})
    EXPECT_FALSE(Device::languageTag(bad)) << bad;
}

TEST(DeviceLanguage, EnvironmentPrecedence) {
  using Env = std::map<std::string, std::string>;
  // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value counts as unset, but "C"
  // counts as set, so LC_ALL=C hides a Chinese LANG and gives "en-US".
  const std::pair<Env, const char*> cases[] = {
      {{{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "zh-TW"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de-DE"},
      {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
      {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, "en-US"},
      {{}, "en-US"},
  };
  for (const auto& [env, code] : cases) {
    const auto lookup = [&vars = env](const char* name) -> std::optional<std::string> {
      const auto it = vars.find(name);
      return it == vars.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(Device::languageOfEnvironment(lookup), code);
  }
}

TEST(Device, DesktopIsNeverTakenForAPhone) {
  Runtime runtime;
  auto& device = runtime.get<Device>();
  EXPECT_EQ(device.manufacturer().find("Android"), std::string::npos);
  EXPECT_EQ(device.manufacturer().find("iOS"), std::string::npos);
  EXPECT_FALSE(device.os().empty());
  EXPECT_FALSE(device.language().empty());
  device.setManufacturer("Android Foo");
  // A second get() sees the change, so the runtime hands out one shared Device.
  EXPECT_EQ(runtime.get<Device>().manufacturer(), "Android Foo");
}

}  // namespace
}  // namespace rt
