/*
 * Painting goes depth first: draw() multiplies transform and opacity down the tree, drops what
 * cannot show in the area, then paints a leaf or recurses through a container's children in order,
 * so later children cover earlier ones. Still runs found by StillArt replace the children they
 * span. The pending background fill in clear_ is shared by the whole walk and is settled just
 * before the first paint. beginGroup() and endGroup() must stay paired, since each pair holds one
 * cairo save and restore.
 */
#include "runtime/render/tree_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/container.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"
#include "runtime/render/damage.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/paint_shapes.h"
#include "runtime/render/still_art.h"

namespace rt {

using draw::kMargin;
using draw::skipped;

void TreePainter::draw(const DisplayObject& o, const Matrix& parent, double parentAlpha) {
  if (skipped(o)) return;
  const double ownAlpha = std::min(o.alpha(), 1.0);
  const double alpha = parentAlpha * ownAlpha;
  const Matrix m = parent * o.localMatrix();
  if (!paint::usable(m)) return;

  const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
  const auto* shape = container ? nullptr : dynamic_cast<const Shape*>(&o);
  const auto* field = container || shape ? nullptr : dynamic_cast<const TextField*>(&o);
  if (container) {
    if (const PixelRect* seen = seen_ ? seen_->areaOf(o) : nullptr; seen && !seen->intersects(areaPixels_)) return;
  } else {
    // Leaves are culled against the area.
    const std::optional<Rect> local = shape   ? shape->graphics().bounds()
                                      : field ? std::optional<Rect>(Rect{0, 0, field->boxWidth(), field->boxHeight()})
                                              : std::nullopt;
    // The glow's reach widens the margin, so a leaf just outside the area is still drawn when its
    // glow extends into it.
    const double margin = kMargin + (o.glow() ? paint::glowReach(*o.glow()) : 0);
    if (!local || outside(*local, m, margin)) return;
  }

  // A translucent object with overlapping paints is drawn opaque into a
  // group and blended once; a single paint just takes the alpha.
  const bool group = draw::drawnAsGroup(o);
  // Inside a group the content is painted at 1 and endGroup() applies alpha once. With a parent at
  // 0.5 and an own alpha of 0.5, a group is blended at 0.25, while an ungrouped object hands 0.25
  // on to its content.
  const double inner = group ? 1 : alpha;
  // A plain container paints nothing itself, so the fill stays pending for its first child to
  // decide. It has to happen before beginGroup(), or it would land in the group's scratch image.
  if (group || o.glow() || !container) clearNow();
  if (group) beginGroup(o, m);
  if (o.glow()) drawGlow(o, m, *o.glow(), inner);
  if (shape) {
    paint::setMatrix(cr_, m);
    const paint::Clip clip{m, area_, kMargin};
    paint::paintGraphics(cr_, shape->graphics(), inner, &clip);
  } else if (field) {
    paint::setMatrix(cr_, m);
    text_.paint(cr_, *field, inner);
  } else if (container) {
    const auto& children = container->children();
    const bool cached = still_ && container->cacheAsBitmap();
    for (std::size_t i = 0; i < children.size();) {
      if (const StillArt::Placement* run = cached ? still_->runAt(*container, i) : nullptr) {
        // An opaque run overwrites every pixel of the area, so the pending fill is dropped rather
        // than painted. Otherwise clearNow() on the next line paints it first.
        if (clear_ && StillArt::covers(*run, area_, inner)) clear_.reset();
        clearNow();
        StillArt::paint(cr_, *run, area_, inner);
        // The tiles stand for children [first, end), so the walk goes on at the first child after
        // the run.
        i = run->end;
        continue;
      }
      draw(*children[i], m, inner);
      ++i;
    }
  }
  if (group) endGroup(alpha);
}

// The SOURCE operator replaces the pixels instead of blending over them. Resetting clear_ makes
// later calls do nothing until clearFirst() is called again.
void TreePainter::clearNow() {
  if (!clear_) return;
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  paint::setColor(cr_, *clear_, 1);
  cairo_paint(cr_);
  cairo_restore(cr_);
  clear_.reset();
}

bool TreePainter::outside(const Rect& local, const Matrix& m, double margin) const {
  const Rect r = m.mapRect(local);
  return r.right() + margin < area_.left() || r.left() - margin > area_.right() || r.bottom() + margin < area_.top() ||
         r.top() - margin > area_.bottom();
}

// Child opacity is multiplied in by hand here, because no group is opened for the outline: alpha
// 0.8 over a child at 0.5 strokes at 0.4.
void TreePainter::drawGlow(const DisplayObject& o, const Matrix& m, const GlowFilter& g, double alpha) {
  // An outline around every drawn piece of the subtree: close enough to a
  // blurred silhouette once the content is painted over it.
  if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
    paint::setMatrix(cr_, m);
    for (const Primitive& p : shape->graphics().items()) {
      paint::addPath(cr_, p);
      paint::strokeGlow(cr_, g, alpha, paint::strokeWidthInPixels(p, m));
    }
  } else if (const auto* field = dynamic_cast<const TextField*>(&o)) {
    paint::setMatrix(cr_, m);
    text_.addPath(cr_, *field);
    paint::strokeGlow(cr_, g, alpha, 0);
  } else if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) {
      if (skipped(*child)) continue;
      const Matrix cm = m * child->localMatrix();
      if (paint::usable(cm)) drawGlow(*child, cm, g, alpha * std::min(child->alpha(), 1.0));
    }
  }
}

void TreePainter::beginGroup(const DisplayObject& o, const Matrix& m) {
  cairo_save(cr_);
  // Clipping to the subtree's extent keeps the group's scratch image small.
  // The tracker's area holds all it paints, glows of glyphs that run past
  // their box included.
  PixelRect extent;
  if (const PixelRect* seen = seen_ ? seen_->areaOf(o) : nullptr) {
    extent = *seen;
  } else {
    const Rect r = m.mapRect(o.getBounds(nullptr));
    extent = PixelRect::covering(r, draw::glowReachIn(o) + kMargin);
  }
  // The extent is in device pixels, hence the identity matrix. An empty extent adds no clip.
  if (!extent.empty()) {
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, extent.x, extent.y, extent.width, extent.height);
    cairo_clip(cr_);
  }
  cairo_push_group(cr_);
}

void TreePainter::endGroup(double alpha) {
  cairo_pop_group_to_source(cr_);
  cairo_identity_matrix(cr_);
  cairo_paint_with_alpha(cr_, alpha);
  // Undoes the save in beginGroup(), and with it the group's clip.
  cairo_restore(cr_);
}

}  // namespace rt
