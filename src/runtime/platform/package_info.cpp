/*
 * Reads the app's package description from JSON and checks it before use. load() takes the whole
 * file into memory and hands it to parse(), which throws at the first problem, so a caller gets
 * either a complete PackageInfo or an exception. Messages begin with the file's path or the source
 * name given.
 */
#include "runtime/platform/package_info.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/core/error.h"
#include "runtime/core/json_text.h"

namespace rt {

namespace {

bool isIdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; }

std::string requiredText(const nlohmann::json& doc, const char* key, const std::string& source) {
  const auto it = doc.find(key);
  if (it == doc.end()) throw Error(source + ": missing \"" + key + "\"");
  if (!it->is_string()) throw Error(source + ": \"" + key + "\" must be a text");
  return it->get<std::string>();
}

}  // namespace

// With idPrefix "pkg." the id "pkg.com.example.app" gives "com.example.app"; an id equal to the
// prefix gives an empty text.
std::string PackageInfo::bareApplicationId() const {
  if (!idPrefix.empty() && applicationId.starts_with(idPrefix)) return applicationId.substr(idPrefix.size());
  return applicationId;
}

PackageInfo PackageInfo::parse(std::string_view text, const std::string& source) {
  nlohmann::json doc;
  try {
    doc = readJson(text, source);
  } catch (const JsonError& e) {
    throw Error(source + ": not valid JSON: " + e.detail());
  }
  if (!doc.is_object()) throw Error(source + ": must hold one JSON object");

  PackageInfo info;
  info.applicationId = requiredText(doc, "applicationId", source);
  // all_of is true for an empty range, so an empty id needs its own test.
  if (info.applicationId.empty() || !std::all_of(info.applicationId.begin(), info.applicationId.end(), isIdChar))
    throw Error(source + ": \"applicationId\" must be letters, digits, '.', '-' or '_'");
  info.aspectRatio = requiredText(doc, "aspectRatio", source);
  if (info.aspectRatio != "landscape" && info.aspectRatio != "portrait" && info.aspectRatio != "any")
    throw Error(source + ": \"aspectRatio\" must be \"landscape\", \"portrait\" or \"any\"");
  // Optional, but once the key is present it must hold a text: null is refused too.
  if (doc.contains("idPrefix")) info.idPrefix = requiredText(doc, "idPrefix", source);
  return info;
}

PackageInfo PackageInfo::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

}  // namespace rt
