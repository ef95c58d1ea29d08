#include "runtime/render/live_areas.h"

#include <algorithm>

#include "runtime/core/container.h"
#include "runtime/core/stage.h"
#include "runtime/render/damage.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/paint_shapes.h"
#include "runtime/render/still_art.h"

namespace rt {

void LiveAreas::collect(const Stage& stage, const DamageTracker& seen) {
  areas_.clear();
  seen_ = &seen;
  visit(stage, Matrix{});
}

// Mirrors the tree painter's walk; the areas are the damage tracker's, which
// hold glows and glyphs that run past their box.
void LiveAreas::visit(const DisplayObject& o, const Matrix& parent) {
  if (draw::skipped(o)) return;
  const Matrix m = parent * o.localMatrix();
  if (!paint::usable(m)) return;
  const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
  // A group or a glowing container is painted as one piece.
  if (!container || draw::drawnAsGroup(o) || o.glow()) {
    if (const PixelRect* area = seen_->areaOf(o); area && !area->empty()) areas_.push_back(*area);
    return;
  }
  const bool cached = container->cacheAsBitmap() && StillArt::placeable(m);
  for (const auto& child : container->children())
    if (!(cached && draw::still(*child))) visit(*child, m);
}

PixelRect LiveAreas::grow(PixelRect part, const PixelRect& limit) const {
  part = part.intersected(limit);
  for (bool grew = !part.empty(); grew;) {
    grew = false;
    for (const PixelRect& a : areas_) {
      if (!a.intersects(part)) continue;
      const PixelRect more = part.united(a.intersected(limit));
      if (more != part) {
        part = more;
        grew = true;
      }
    }
  }
  return part;
}

}  // namespace rt
