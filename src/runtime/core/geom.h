// Points, rectangles and 2D affine matrices shared by the display tree,
// hit testing and the renderer.
#pragma once

#include <optional>
#include <span>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Axis-aligned rectangle; width and height are never negative.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point center() const { return {x + width / 2, y + height / 2}; }

  static Rect fromEdges(double l, double t, double r, double b) { return {l, t, r - l, b - t}; }
  // The smallest rectangle holding every point; empty at (0, 0) for none.
  static Rect bounding(std::span<const Point> points);
  Rect united(const Rect& o) const;
  // Positive-area intersection only: rectangles that merely touch do not overlap.
  bool intersects(const Rect& o) const;
  // Edges included.
  bool contains(Point p) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg);
  Point apply(Point p) const;
  // this after other: (this * other)(p) == this(other(p))
  Matrix operator*(const Matrix& other) const;
  double determinant() const { return a * d - b * c; }
  // None when the matrix is singular (a zero scale somewhere on the chain).
  std::optional<Matrix> inverted() const;
  // Bounding box of r's four transformed corners.
  Rect mapRect(const Rect& r) const;
};

}  // namespace rt
