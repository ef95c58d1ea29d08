// Vector drawings: the code-drawn shapes and the asset library's primitives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/geom.h"

namespace rt {

struct Fill {
  std::uint32_t color = 0;  // 0xRRGGBB
  double alpha = 1;
};

struct Stroke {
  std::uint32_t color = 0;
  double width = 1;
  double alpha = 1;
};

struct Primitive {
  enum class Kind { Rect, Ellipse, Polygon, Line };
  Kind kind = Kind::Rect;
  Rect rect;                  // Rect and Ellipse (the ellipse fills the rect)
  double cornerRadius = 0;    // Rect
  std::vector<Point> points;  // Polygon (closed) and Line (open)
  std::optional<Fill> fill;
  std::optional<Stroke> stroke;

  // Bounds of the geometry, half the stroke width included.
  Rect bounds() const;
  bool hit(Point p) const;
};

// Its bounds and hash are worked out once and kept until the drawing changes: worlds
// ask for the bounds of large backgrounds on every walk tick.
class Graphics {
 public:
  void clear() {
    items_.clear();
    boundsKnown_ = hashKnown_ = false;
  }
  void add(Primitive p) {
    items_.push_back(std::move(p));
    boundsKnown_ = hashKnown_ = false;
  }
  void drawRect(double x, double y, double w, double h, Fill fill);
  void drawEllipse(double x, double y, double w, double h, Fill fill);
  void drawCircle(double cx, double cy, double r, Fill fill) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r, fill); }

  const std::vector<Primitive>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  std::optional<Rect> bounds() const;
  // Equal for equal drawings; kept until the drawing changes.
  std::uint64_t contentHash() const;
  bool hit(Point p) const;

 private:
  std::vector<Primitive> items_;
  mutable std::optional<Rect> bounds_;
  mutable bool boundsKnown_ = false;
  mutable std::uint64_t hash_ = 0;
  mutable bool hashKnown_ = false;
};

}  // namespace rt
