// What a frame paints with cairo rather than from still-art tiles, as device
// rectangles: a shape, a text field, or a group or glow as a whole.
// cairo's antialiasing of a path depends a little on where a clip cuts it,
// so a damaged part of a cell is grown until it cuts none of these; tiles
// are copied and can be cut anywhere.
#pragma once

#include <vector>

#include "runtime/core/display_object.h"
#include "runtime/render/pixel_rect.h"

namespace rt {

class DamageTracker;
class Stage;

class LiveAreas {
 public:
  // Collects the areas of what the stage paints live, as the tracker saw
  // them at its last update.
  void collect(const Stage& stage, const DamageTracker& seen);
  // Grows part until every live area it meets lies within it or is cut
  // only by the limit's edges; the result stays within limit.
  PixelRect grow(PixelRect part, const PixelRect& limit) const;

 private:
  void visit(const DisplayObject& o, const Matrix& parent);
  const DamageTracker* seen_ = nullptr;
  std::vector<PixelRect> areas_;
};

}  // namespace rt
