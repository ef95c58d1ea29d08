/*
 * Turns vector primitives and glow outlines into cairo paths, fills and strokes. paintGraphics
 * walks the primitives in order: it drops those outside the clip or without a visible paint, lets
 * addPath build the outline, fills it and then strokes it. Paths are built in the current user
 * space, while hairlines and glows are stroked under an identity matrix so that their widths are
 * device pixels. setMatrix expects a matrix that usable accepts, since cairo fails the context on
 * one it cannot invert.
 */
#include "runtime/render/paint_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::paint {

namespace {

// Control-point distance of a quarter-circle cubic Bézier.
constexpr double kKappa = 0.5522847498307936;
constexpr int kGlowPasses = 4;

bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

void addEllipse(cairo_t* cr, const Rect& r) {
  const double rx = r.width / 2, ry = r.height / 2;
  const double cx = r.x + rx, cy = r.y + ry;
  const double kx = rx * kKappa, ky = ry * kKappa;
  cairo_move_to(cr, cx + rx, cy);
  cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  cairo_close_path(cr);
}

void addRoundedRect(cairo_t* cr, const Rect& r, double radius) {
  constexpr double quarter = std::numbers::pi / 2;
  // A radius past half the shorter side would make the corners overlap: 30 on a 100 by 40 box
  // becomes 20.
  const double rad = std::min({radius, r.width / 2, r.height / 2});
  // Without a new sub-path the first arc would be joined by a line to the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.right() - rad, r.top() + rad, rad, -quarter, 0);
  cairo_arc(cr, r.right() - rad, r.bottom() - rad, rad, 0, quarter);
  cairo_arc(cr, r.left() + rad, r.bottom() - rad, rad, quarter, 2 * quarter);
  cairo_arc(cr, r.left() + rad, r.top() + rad, rad, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void addPoints(cairo_t* cr, const std::vector<Point>& pts, bool closed) {
  if (pts.size() < 2) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  if (closed) cairo_close_path(cr);
}

void strokePath(cairo_t* cr, const Stroke& s, double alpha) {
  setColor(cr, s.color, s.alpha * alpha);
  if (s.width > 0) {
    cairo_set_line_width(cr, s.width);
    cairo_stroke(cr);
    return;
  }
  // A zero width is a hairline: one device pixel whatever the scale.
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  // cairo keeps the path in device space, so changing the matrix here alters the pen and not the
  // outline.
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_matrix(cr, &saved);
}

}  // namespace

bool usable(const Matrix& m) {
  // A zero determinant means the matrix has no inverse; NaN or infinity in its scale and skew
  // terms makes the determinant non-finite too.
  const double det = m.determinant();
  return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                        std::clamp(alpha, 0.0, 1.0));
}

void addPath(cairo_t* cr, const Primitive& p) {
  switch (p.kind) {
    case Primitive::Kind::Rect:
      // Non-finite geometry adds nothing, so the fill or stroke that follows in paintGraphics has
      // no outline to paint.
      if (!finite(p.rect)) return;
      if (p.cornerRadius > 0 && std::isfinite(p.cornerRadius))
        addRoundedRect(cr, p.rect, p.cornerRadius);
      else
        cairo_rectangle(cr, p.rect.x, p.rect.y, p.rect.width, p.rect.height);
      return;
    case Primitive::Kind::Ellipse:
      if (finite(p.rect)) addEllipse(cr, p.rect);
      return;
    case Primitive::Kind::Polygon:
      if (finite(p.bounds())) addPoints(cr, p.points, /*closed=*/true);
      return;
    case Primitive::Kind::Line:
      if (finite(p.bounds())) addPoints(cr, p.points, /*closed=*/false);
      return;
  }
}

void paintGraphics(cairo_t* cr, const Graphics& g, double alpha, const Clip* clip) {
  for (const Primitive& p : g.items()) {
    // Outlines cost their whole length wherever they are cut: a primitive
    // that cannot reach the area is not drawn at all.
    if (clip) {
      const Rect r = clip->matrix.mapRect(p.bounds());
      const Rect& a = clip->area;
      const double m = clip->margin;
      // With a margin of 2, a shape ending at x 10 is left out of an area starting at 13, but not
      // of one starting at 12.
      if (r.right() + m < a.left() || r.left() - m > a.right() || r.bottom() + m < a.top() || r.top() - m > a.bottom())
        continue;
    }
    // An open line has no inside to fill.
    const bool fills = p.fill && p.kind != Primitive::Kind::Line && p.fill->alpha > 0;
    const bool strokes = p.stroke && p.stroke->alpha > 0;
    if (!fills && !strokes) continue;
    addPath(cr, p);
    if (fills) {
      setColor(cr, p.fill->color, p.fill->alpha * alpha);
      // Filling clears the path, so it is kept when a stroke still needs it.
      if (strokes)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (strokes) strokePath(cr, *p.stroke, alpha);
  }
}

double glowReach(const GlowFilter& g) {
  const double blur = std::max(g.blurX, g.blurY);
  return std::isfinite(blur) && blur > 0 ? blur * 0.6 : 0;
}

void strokeGlow(cairo_t* cr, const GlowFilter& g, double alpha, double baseWidth) {
  const double reach = glowReach(g);
  const double strength = std::isfinite(g.strength) ? std::clamp(g.strength, 0.0, 8.0) : 0;
  // Nested strokes, widest first: near the edge they pile up, far out only
  // the widest one shows, which reads as a soft falloff.
  const double perPass = std::clamp(g.alpha, 0.0, 1.0) * alpha * strength / 8 * 0.7;
  if (reach <= 0 || perPass <= 0) {
    cairo_new_path(cr);
    return;
  }
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_identity_matrix(cr);
  setColor(cr, g.color, perPass);
  for (int k = kGlowPasses; k >= 1; --k) {
    cairo_set_line_width(cr, baseWidth + 2 * reach * k / kGlowPasses);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
  cairo_set_matrix(cr, &saved);
}

double strokeWidthInPixels(const Primitive& p, const Matrix& m) {
  if (!p.stroke || p.stroke->alpha <= 0) return 0;
  if (p.stroke->width <= 0) return 1;
  // The square root of the determinant is the geometric mean of the scales: at 2 by 8, a width of
  // 3 gives 12 pixels.
  return p.stroke->width * std::sqrt(std::abs(m.determinant()));
}

}  // namespace rt::paint
