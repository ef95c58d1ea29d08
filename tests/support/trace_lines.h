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

}  // namespace testsupport
