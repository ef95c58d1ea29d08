// Reading a run's trace lines "TIME KIND TEXT" back in tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// "KIND TEXT @TIME" of the lines of the kinds asked for, from line `from` on.
inline std::vector<std::string> traced(const std::vector<std::string>& lines, std::initializer_list<std::string> kinds,
                                       std::size_t from = 0) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const auto kindAt = l.find(' ');
    const auto textAt = l.find(' ', kindAt + 1);
    const std::string kind = l.substr(kindAt + 1, textAt - kindAt - 1);
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
      out.push_back(kind + " " + l.substr(textAt + 1) + " @" + l.substr(0, kindAt));
  }
  return out;
}

// The analytics names handed to the module, in order.
inline std::vector<std::string> analyticsNames(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : traced(lines, {"analytics"})) out.push_back(l.substr(10, l.rfind(" @") - 10));
  return out;
}

// How many lines contain text.
inline int countLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace testsupport
