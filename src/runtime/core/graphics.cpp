/*
 * Stores drawn shapes as a list of primitives and answers three questions about it: its extent,
 * whether a point hits it, and a hash of its content. Bounds and hash are computed on first
 * request and kept until a draw call appends a primitive, while hit tests go through the list each
 * time.
 */
#include "runtime/core/graphics.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/value_hash.h"

namespace rt {

namespace {

bool insidePolygon(const std::vector<Point>& pts, Point p) {
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is included. For an empty
  // list its start value wraps around, but the loop body never runs.
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Point& a = pts[i];
    const Point& b = pts[j];
    // Each crossing to the right of the point flips the result. The first test skips horizontal
    // edges, which keeps the division from having a zero divisor, and counts a shared vertex once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double segmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length is treated as its point a; otherwise clamping t keeps the nearest
  // point between the ends.
  double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

Rect Primitive::bounds() const {
  Rect r = (kind == Kind::Rect || kind == Kind::Ellipse) ? rect : Rect::bounding(points);
  if (stroke) {
    // The stroke is centred on the outline, so a width of 4 turns a 10 wide shape into a 14 wide
    // one.
    const double h = stroke->width / 2;
    r = Rect::fromEdges(r.left() - h, r.top() - h, r.right() + h, r.bottom() + h);
  }
  return r;
}

bool Primitive::hit(Point p) const {
  switch (kind) {
    case Kind::Rect:
      return (fill || stroke) && bounds().contains(p);
    case Kind::Ellipse: {
      const Rect r = bounds();
      if (r.width <= 0 || r.height <= 0) return false;
      // Scales the ellipse to a unit circle; the radii include half the stroke.
      const double nx = (p.x - r.center().x) / (r.width / 2);
      const double ny = (p.y - r.center().y) / (r.height / 2);
      return nx * nx + ny * ny <= 1;
    }
    case Kind::Polygon:
      if (points.size() >= 3 && insidePolygon(points, p)) return true;
      [[fallthrough]];
    case Kind::Line: {
      if (!stroke) return false;
      const bool closed = kind == Kind::Polygon;
      // Three points give three edges when closed, the last wrapping to point 0, and two when
      // open. Adding on both sides avoids subtracting from an unsigned size of zero.
      for (std::size_t i = 0; i + 1 < points.size() + (closed ? 1 : 0); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        // Thin lines keep a reach of at least 1 unit, so a width of 0.5 is hit within 1, not 0.25.
        if (segmentDistance(p, a, b) <= std::max(stroke->width / 2, 1.0)) return true;
      }
      return false;
    }
  }
  return false;
}

void Graphics::drawRect(double x, double y, double w, double h, Fill fill) {
  Primitive p;
  p.kind = Primitive::Kind::Rect;
  p.rect = {x, y, w, h};
  p.fill = fill;
  items_.push_back(std::move(p));
  // Code that changes items_ must clear both flags, or bounds() and contentHash() return stale
  // results.
  boundsKnown_ = hashKnown_ = false;
}

void Graphics::drawEllipse(double x, double y, double w, double h, Fill fill) {
  Primitive p;
  p.kind = Primitive::Kind::Ellipse;
  p.rect = {x, y, w, h};
  p.fill = fill;
  items_.push_back(std::move(p));
  boundsKnown_ = hashKnown_ = false;
}

namespace {

void hashPrimitive(ValueHash& h, const Primitive& p) {
  h.add(static_cast<std::uint64_t>(p.kind)).add(p.rect.x).add(p.rect.y).add(p.rect.width).add(p.rect.height);
  // The point count, like the presence flags below, goes in ahead of its optional data so that
  // differently shaped primitives do not feed the same sequence.
  h.add(p.cornerRadius).add(std::uint64_t{p.points.size()});
  for (const Point& q : p.points) h.add(q.x).add(q.y);
  h.add(p.fill.has_value());
  if (p.fill) h.add(std::uint64_t{p.fill->color}).add(p.fill->alpha);
  h.add(p.stroke.has_value());
  if (p.stroke) h.add(std::uint64_t{p.stroke->color}).add(p.stroke->width).add(p.stroke->alpha);
}

}  // namespace

std::uint64_t Graphics::contentHash() const {
  if (hashKnown_) return hash_;
  ValueHash h;
  h.add(std::uint64_t{items_.size()});
  for (const Primitive& p : items_) hashPrimitive(h, p);
  hash_ = h.value();
  hashKnown_ = true;
  return hash_;
}

std::optional<Rect> Graphics::bounds() const {
  // A separate flag is needed because no bounds is a valid cached answer for an empty list.
  if (boundsKnown_) return bounds_;
  std::optional<Rect> r;
  for (const Primitive& p : items_) r = r ? r->united(p.bounds()) : p.bounds();
  bounds_ = r;
  boundsKnown_ = true;
  return r;
}

bool Graphics::hit(Point p) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Primitive& q) { return q.hit(p); });
}

}  // namespace rt
