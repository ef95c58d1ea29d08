// Collects a runtime's trace lines without their time stamps.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/runtime.h"

namespace rt::test {

struct TraceCapture {
  explicit TraceCapture(Runtime& runtime) {
    runtime.setTraceSink([this](const std::string& line) { lines.push_back(line.substr(line.find(' ') + 1)); });
  }
  // Lines of one kind, without the kind.
  std::vector<std::string> of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.starts_with(kind + " ")) out.push_back(l.substr(kind.size() + 1));
    return out;
  }
  bool logHas(const std::string& text) const {
    const auto logs = of("log");
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  std::vector<std::string> lines;
};

}  // namespace rt::test
