/*
 * Turns an event into one line of JSON text. isoTimeUtc() makes the time stamp that the caller
 * hands to eventLine(), which gives no line rather than a damaged one when the name or parameters
 * cannot be stored.
 */
#include "analytics/event_line.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace analytics {

std::string isoTimeUtc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounding down keeps the remainder from 0 to 999 ms even before 1970: -0.25 s splits into -1 s
  // and 750 ms.
  const auto whole = floor<seconds>(time);
  const auto millis = static_cast<int>(duration_cast<milliseconds>(time - whole).count());
  const std::time_t seconds = system_clock::to_time_t(whole);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const auto n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char frac[8];
  std::snprintf(frac, sizeof frac, ".%03dZ", millis);
  return std::string(text, n) + frac;
}

std::optional<std::string> eventLine(std::string_view time, std::string_view name, const char* paramsJson) {
  nlohmann::ordered_json line;
  line["time"] = time;
  line["name"] = name;
  if (paramsJson) {
    // With exceptions off, bad text parses to a discarded value, which is_object() refuses along
    // with arrays and plain values.
    auto params = nlohmann::ordered_json::parse(paramsJson, nullptr, false);
    if (!params.is_object()) return std::nullopt;
    line["params"] = std::move(params);
  } else {
    line["params"] = nullptr;
  }
  try {
    // Strict: a name that is not UTF-8 is refused rather than recorded mangled.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict) + "\n";
  } catch (const nlohmann::json::type_error&) {
    return std::nullopt;
  }
}

}  // namespace analytics
