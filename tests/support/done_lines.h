// Reading back what an event clip's ending leaves in a test's trace: the
// fixture's "note done" lines and the analytics names that LogApp drops to
// the development log where there is no analytics module.
#pragma once

#include <string>
#include <vector>

#include "support/trace_lines.h"

namespace testsupport {

// "done" and "analytics NAME", in the order they came.
inline std::vector<std::string> doneAndAnalytics(const std::vector<std::string>& lines) {
  static const std::string dropped = "[LogApp] no analytics module, dropped ";
  std::vector<std::string> out;
  for (const std::string& l : traced(lines, {"note", "log"})) {
    const std::string text = l.substr(0, l.rfind(" @"));
    if (text == "note done") out.push_back("done");
    if (const auto at = text.find(dropped); at != std::string::npos)
      out.push_back("analytics " + text.substr(at + dropped.size()));
  }
  return out;
}

}  // namespace testsupport
