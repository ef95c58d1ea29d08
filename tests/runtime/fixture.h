// Small builders for clip symbols made in code, so each test shows the
// timeline it relies on.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"

namespace fixture {

inline rt::Primitive box(double x, double y, double w, double h, std::uint32_t color = 0xff0000) {
  rt::Primitive p;
  p.kind = rt::Primitive::Kind::Rect;
  p.rect = {x, y, w, h};
  p.fill = rt::Fill{color, 1};
  return p;
}

// Puts a drawing straight on the timeline, with no symbol. The one keyframe starts with the span
// and holds still; for motion a test sets its tween flag and adds a later keyframe.
inline rt::Placement drawn(std::string name, rt::Primitive prim, int first = 1, int last = 1) {
  rt::Placement p;
  p.name = std::move(name);
  p.drawing.push_back(prim);
  p.firstFrame = first;
  p.lastFrame = last;
  p.keyframes.push_back({first, {}, false});
  return p;
}

// The span includes both end frames. The position goes into the keyframe, so the timeline applies
// it to the child.
inline rt::Placement placed(std::string name, std::string symbol, int first, int last, double x = 0, double y = 0) {
  rt::Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.firstFrame = first;
  p.lastFrame = last;
  rt::Keyframe k;
  k.frame = first;
  k.transform.x = x;
  k.transform.y = y;
  p.keyframes.push_back(k);
  return p;
}

inline rt::ClipSymbol clip(std::string name, int frames, std::vector<rt::Placement> children = {},
                           std::map<std::string, int> labels = {}) {
  rt::ClipSymbol s;
  s.name = std::move(name);
  s.frames = frames;
  s.placements = std::move(children);
  s.labels = std::move(labels);
  return s;
}

// Collects the development log and other trace lines of a runtime.
struct TraceLog {
  // The sink keeps a bare pointer to this object, so a log must not be copied or moved, and no
  // line may be traced after it is gone.
  explicit TraceLog(rt::Runtime& rt) {
    rt.setTraceSink([this](const std::string& line) { lines.push_back(line); });
  }
  // Searches line by line, so text split over two trace lines is not found.
  bool contains(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace fixture
