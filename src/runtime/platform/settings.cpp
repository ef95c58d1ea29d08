/*
 * Fills the settings from built-in defaults and then from one JSON file, key by key. load() resets
 * the values, parses the file and looks each key up in the table from keys(), whose functions
 * check one value and store it. Such a function writes only after its checks have passed, so a
 * rejected key leaves its default and does not stop the others. Trouble with the file itself ends
 * the load early with the defaults in place. defaultPath() only works out a location and opens
 * nothing.
 */
#include "runtime/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/json_text.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/device.h"
#include "runtime/platform/web_address.h"

namespace rt {

namespace {

constexpr std::size_t kMaxIdLength = 256;
constexpr std::int64_t kMaxSplashWaitMs = 3'600'000;

using Json = nlohmann::json;
// Takes the key's value or says what is wrong with it.
using Apply = std::function<std::optional<std::string>(const Json&, SettingsValues&)>;

// Bytes of 0x80 and above pass, so UTF-8 text is accepted.
bool isPlainText(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The member pointer lets one check serve several fields. An empty text is accepted, and the limit
// counts bytes, not characters.
Apply accountId(std::string SettingsValues::*field) {
  return [field](const Json& v, SettingsValues& out) -> std::optional<std::string> {
    if (!v.is_string()) return "must be a text";
    const auto& s = v.get_ref<const std::string&>();
    if (s.size() > kMaxIdLength || !isPlainText(s)) return "must be a short text without control characters";
    out.*field = s;
    return std::nullopt;
  };
}

Apply httpsAddress(std::string SettingsValues::*field, bool dropTrailingSlash) {
  return [field, dropTrailingSlash](const Json& v, SettingsValues& out) -> std::optional<std::string> {
    if (!v.is_string()) return "must be a text";
    std::string s = v.get<std::string>();
    if (!s.starts_with("https://")) return "must be an https address";
    if (const auto problem = webAddressProblem(s)) return "is not a valid address: " + *problem;
    while (dropTrailingSlash && s.ends_with('/') && s.size() > std::string_view("https://x").size()) s.pop_back();
    out.*field = std::move(s);
    return std::nullopt;
  };
}

// Built on the first call and then shared. A new setting needs a row here as well as its field, or
// load() reports its key as unknown.
const std::vector<std::pair<std::string_view, Apply>>& keys() {
  static const std::vector<std::pair<std::string_view, Apply>> table = {
      {"adAppId", accountId(&SettingsValues::adAppId)},
      {"adInterstitialId", accountId(&SettingsValues::adInterstitialId)},
      {"adNativeId", accountId(&SettingsValues::adNativeId)},
      {"adExtensionId",
       [](const Json& v, SettingsValues& out) -> std::optional<std::string> {
         if (!v.is_string()) return "must be a text";
         const auto& s = v.get_ref<const std::string&>();
         const bool ok = !s.empty() && s.size() <= kMaxIdLength && std::all_of(s.begin(), s.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
         });
         if (!ok) return "must be letters, digits, '.', '-' or '_'";
         out.adExtensionId = s;
         return std::nullopt;
       }},
      {"appInfoAddress", httpsAddress(&SettingsValues::appInfoAddress, true)},
      {"siteAddress", httpsAddress(&SettingsValues::siteAddress, false)},
      {"splashWaitLimitMs",
       [](const Json& v, SettingsValues& out) -> std::optional<std::string> {
         if (!v.is_number_integer()) return "must be a whole number of milliseconds";
         const bool negative = v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() < 0;
         // The upper bound is compared as unsigned, so 18446744073709551615 is refused instead of
         // wrapping to -1. 3600000 passes and 3600001 does not.
         if (negative || v.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxSplashWaitMs))
           return "must be from 0 to " + std::to_string(kMaxSplashWaitMs);
         out.splashWaitLimitMs = v.get<std::int64_t>();
         return std::nullopt;
       }},
      {"language",
       [](const Json& v, SettingsValues& out) -> std::optional<std::string> {
         if (!v.is_string()) return "must be a text";
         const auto& s = v.get_ref<const std::string&>();
         if (s.empty()) {
           out.language.clear();
           return std::nullopt;
         }
         const auto tag = Device::languageTag(s);
         if (!tag) return "must be a language tag such as \"zh-CN\"";
         out.language = *tag;
         return std::nullopt;
       }},
  };
  return table;
}

}  // namespace

Settings::Loaded Settings::load(const std::filesystem::path& file) {
  // Reset first, since each early return below relies on the defaults being in place; values from
  // an earlier load() or set() do not survive.
  values_ = SettingsValues{};
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Tells a file that exists but does not open from one that is absent. The error_code overload
    // keeps exists() from throwing.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      runtime_.log("settings " + name + ": cannot be read; using the built-in defaults");
      return Loaded::malformed;
    }
    runtime_.log("settings " + name + ": no such file; using the built-in defaults");
    return Loaded::missing;
  }
  std::ostringstream text;
  text << in.rdbuf();

  Json doc;
  try {
    doc = readJson(text.str(), name);
  } catch (const JsonError& e) {
    runtime_.log("settings " + name + ": not valid JSON (" + e.detail() + "); using the built-in defaults");
    return Loaded::malformed;
  }
  if (!doc.is_object()) {
    runtime_.log("settings " + name + ": must hold one JSON object; using the built-in defaults");
    return Loaded::malformed;
  }

  for (const auto& item : doc.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    const auto& table = keys();
    const auto it = std::find_if(table.begin(), table.end(), [&key](const auto& k) { return k.first == key; });
    // Keys are written escaped; values never, in case one holds something private.
    const std::string shownKey = Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (it == table.end()) {
      runtime_.log("settings " + name + ": unknown key " + shownKey + " ignored");
      continue;
    }
    // The problem text continues the key in the log line, so the functions in the table return
    // phrases without a subject, such as "must be a text".
    if (const auto problem = it->second(value, values_))
      runtime_.log("settings " + name + ": " + shownKey + " " + *problem + "; keeping its default");
  }
  return Loaded::read;
}

// A relative or empty variable counts as unset: with XDG_CONFIG_HOME "conf" and HOME "/home/u" the
// result is /home/u/.config/shapewalk/settings.json.
std::filesystem::path Settings::defaultPath(const EnvLookup& env) {
  std::filesystem::path base;
  if (const auto xdg = env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    base = *xdg;
  } else if (const auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute()) {
    base = std::filesystem::path(*home) / ".config";
  } else {
    return {};
  }
  return base / "shapewalk" / "settings.json";
}

}  // namespace rt
