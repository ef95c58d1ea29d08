// The text of one recorded event: a JSON object on one line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

// "2024-05-01T08:09:10.123Z".
[[nodiscard]] std::string isoTimeUtc(std::chrono::system_clock::time_point time);

// {"time": ..., "name": ..., "params": ...} and a newline. paramsJson null
// gives "params": null. None when the name is not UTF-8 or the parameters
// are not one JSON object.
[[nodiscard]] std::optional<std::string> eventLine(std::string_view time, std::string_view name,
                                                   const char* paramsJson);

}  // namespace analytics
