// Where the module keeps its record, and appending to it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace analytics {

inline constexpr const char kFileName[] = "analytics.jsonl";

using EnvLookup = std::function<const char*(const char*)>;

// $XDG_STATE_HOME/shapewalk, or $HOME/.local/state/shapewalk; relative
// values are ignored, as the base-directory rules ask. None without either.
[[nodiscard]] std::optional<std::filesystem::path> stateDirectory(const EnvLookup& env);

enum class AppendResult { ok, noDirectory, notWritten };

// Creates the directory and its missing parents (mode 0700), then appends
// the text to the record file in one write.
[[nodiscard]] AppendResult appendToRecord(const std::filesystem::path& directory, std::string_view text);

}  // namespace analytics
