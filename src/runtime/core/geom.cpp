/*
 * Implements the rectangle and affine matrix arithmetic on plain values, with no shared state.
 * Rectangles are combined through their edges, and a mapped rectangle is the box around its
 * transformed corners.
 */
#include "runtime/core/geom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

Rect Rect::bounding(std::span<const Point> pts) {
  if (pts.empty()) return {};
  // Seeding from the first point keeps the origin out of the box: (5, 5) and (8, 9) give a 3 by 4
  // rectangle at (5, 5).
  double l = pts[0].x, t = pts[0].y, r = pts[0].x, b = pts[0].y;
  for (const Point& p : pts) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return fromEdges(l, t, r, b);
}

Rect Rect::united(const Rect& o) const {
  return fromEdges(std::min(left(), o.left()), std::min(top(), o.top()), std::max(right(), o.right()),
                   std::max(bottom(), o.bottom()));
}

bool Rect::intersects(const Rect& o) const {
  return left() < o.right() && o.left() < right() && top() < o.bottom() && o.top() < bottom();
}

bool Rect::contains(Point p) const { return p.x >= left() && p.x <= right() && p.y >= top() && p.y <= bottom(); }

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
  double cs = 1;
  double sn = 0;
  if (rotationDeg != 0) {
    const double r = rotationDeg * std::numbers::pi / 180.0;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  // Scales first, then rotates, then moves. With scaleX 2 and 90 degrees, (1, 0) lands at about
  // (0, 2) before x and y are added.
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Point Matrix::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Matrix Matrix::operator*(const Matrix& o) const {
  return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Matrix> Matrix::inverted() const {
  const double det = determinant();
  // The finite check also rejects NaN and infinite scales, which a test for zero alone would let
  // through.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  const double ia = d / det;
  const double ib = -b / det;
  const double ic = -c / det;
  const double id = a / det;
  // The translation is undone in the inverted axes: for scale 2 and tx 10 the new tx is -(0.5 *
  // 10) = -5, which takes 10 back to 0.
  return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::mapRect(const Rect& r) const {
  const Point p[4] = {apply({r.left(), r.top()}), apply({r.right(), r.top()}), apply({r.left(), r.bottom()}),
                      apply({r.right(), r.bottom()})};
  return Rect::bounding(p);
}

}  // namespace rt
