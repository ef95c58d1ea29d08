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

// The bounds are kept once measured: the worlds ask for the bounds of large
// drawings on every tick, and only the drawing calls below change them.
class Graphics {
 public:
  void clear() {
    items_.clear();
    bounds_.reset();
  }
  void add(Primitive p) {
    items_.push_back(std::move(p));
    bounds_.reset();
  }
  void drawRect(double x, double y, double w, double h, Fill fill);
  void drawEllipse(double x, double y, double w, double h, Fill fill);
  void drawCircle(double cx, double cy, double r, Fill fill) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r, fill); }

  const std::vector<Primitive>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  std::optional<Rect> bounds() const;
  bool hit(Point p) const;

 private:
  std::vector<Primitive> items_;
  // Outer: measured or not; inner: the bounds of a drawing that may be empty.
  mutable std::optional<std::optional<Rect>> bounds_;
};

}  // namespace rt
