/*
 * Copies a variable's text out of getenv, keeping unset apart from set but empty.
 */
#include "runtime/platform/environment.h"

#include <cstdlib>

namespace rt {

std::optional<std::string> processEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace rt
