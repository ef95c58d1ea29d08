// Whether a world's backgrounds cover the screen, sampled on a grid.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/core/stage.h"

namespace testsupport {

// A point of the stage that no child of bgLayer covers, if there is one.
inline std::optional<rt::Point> uncovered(const rt::Stage& stage, const rt::DisplayObjectContainer& bgLayer) {
  std::vector<rt::Rect> backgrounds;
  for (const auto& bg : bgLayer.children()) backgrounds.push_back(bg->stageBounds());
  for (int gx = 0; gx <= 8; ++gx)
    for (int gy = 0; gy <= 4; ++gy) {
      const rt::Point p{stage.stageWidth() * gx / 8.0, stage.stageHeight() * gy / 4.0};
      const bool covered = std::any_of(backgrounds.begin(), backgrounds.end(), [&](const rt::Rect& b) {
        return p.x >= b.left() && p.x <= b.right() && p.y >= b.top() && p.y <= b.bottom();
      });
      if (!covered) return p;
    }
  return std::nullopt;
}

}  // namespace testsupport
