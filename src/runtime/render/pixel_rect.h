// Whole-pixel rectangles of the drawn image, and merging them into a few.
#pragma once

#include <vector>

#include "runtime/core/geom.h"

namespace rt {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  long area() const { return empty() ? 0 : static_cast<long>(width) * height; }
  // The pixels a rectangle touches, grown by margin; empty for NaN or
  // infinite edges.
  static PixelRect covering(const Rect& r, double margin);
  PixelRect united(const PixelRect& o) const;
  PixelRect intersected(const PixelRect& o) const;
  bool intersects(const PixelRect& o) const { return !intersected(o).empty(); }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Adds r to a list of rectangles, joining those that would cost little more
// drawn as one; the list stays at most maxCount long.
void addMerged(std::vector<PixelRect>& list, PixelRect r, std::size_t maxCount = 16);

}  // namespace rt
