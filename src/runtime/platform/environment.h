// Reading environment variables through a function, so tests can give any.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace rt {

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
[[nodiscard]] std::optional<std::string> processEnv(const char* name);

}  // namespace rt
