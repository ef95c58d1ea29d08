// The development-log check that puzzle and event fixtures run in TearDown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trace_lines.h"

namespace testsupport {

// The development log: a clip that misses a child its code uses, or an error
// in a callback, shows there; so does any line that names `clip` when given
// (a placed test clip that must leave no trace of itself).
inline void expectCleanLog(const std::vector<std::string>& lines, const std::string& clip = {}) {
  for (const std::string& l : traced(lines, {"log"})) {
    if (l.find(" has no ") != std::string::npos || l.find("rror") != std::string::npos) ADD_FAILURE() << l;
    if (!clip.empty() && l.find(clip) != std::string::npos) ADD_FAILURE() << l;
  }
}

}  // namespace testsupport
