/*
 * Fills in the device's language and OS text at construction and turns locale names into language
 * tags. languageOfEnvironment() picks one variable, languageOfLocale() handles the names that mean
 * no language, and languageTag() checks the rest character by character.
 */
#include "runtime/platform/device.h"

#include <sys/utsname.h>

#include <cctype>

namespace rt {

namespace {

constexpr const char kDefaultLanguage[] = "en-US";

// isalpha is undefined for most negative values, which a plain char can hold, hence the cast.
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string kernelText() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

}  // namespace

Device::Device(Runtime&)
    : language_(languageOfEnvironment(processEnv)), manufacturer_("desktop"), os_(kernelText()) {}

std::optional<std::string> Device::languageTag(std::string_view text) {
  // Encoding and modifier say nothing about the language.
  if (const auto cut = text.find_first_of(".@"); cut != std::string_view::npos) text = text.substr(0, cut);
  std::string tag;
  std::size_t subtagLength = 0;
  bool first = true;
  for (const char c : text) {
    if (c == '_' || c == '-') {
      // The first subtag needs two letters: "e_US" is refused here, "en_" after the loop.
      if (subtagLength == 0 || (first && subtagLength < 2)) return std::nullopt;
      first = false;
      subtagLength = 0;
      tag += '-';
      continue;
    }
    // Digits are allowed after the first subtag, so "es-419" passes.
    if (first ? !isAlpha(c) : !isAlnum(c)) return std::nullopt;
    if (++subtagLength > 8) return std::nullopt;
    tag += c;
  }
  if (subtagLength == 0 || (first && subtagLength < 2)) return std::nullopt;
  return tag;
}

std::string Device::languageOfLocale(std::string_view locale) {
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  // "POSIX" has to be caught here, since its five letters would pass as a tag.
  if (base.empty() || base == "C" || base == "POSIX") return kDefaultLanguage;
  return languageTag(locale).value_or(kDefaultLanguage);
}

std::string Device::languageOfEnvironment(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = env(name);
    // LC_ALL=C hides LANG=de_DE: the result is "en-US".
    if (value && !value->empty()) return languageOfLocale(*value);
  }
  return kDefaultLanguage;
}

}  // namespace rt
