/*
 * Walks an object and its children to tell whether it draws at all, how many paints it makes, how
 * far its glows reach, and whether it needs a group or stays still. The walks tell node types
 * apart with dynamic_cast and recurse through containers. Counting and glow reach leave out
 * skipped children; still looks at them all the same.
 */
#include "runtime/render/draw_rules.h"

#include <algorithm>

#include "runtime/core/container.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"
#include "runtime/render/paint_shapes.h"

namespace rt::draw {

// Asking for not greater than zero also skips a NaN alpha.
bool skipped(const DisplayObject& o) { return !o.visible() || o.scaleX() == 0 || o.scaleY() == 0 || !(o.alpha() > 0); }

int paintsIn(const DisplayObject& o, int limit) {
  int n = o.glow() ? 1 : 0;
  if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
    for (const Primitive& p : shape->graphics().items()) {
      n += (p.fill ? 1 : 0) + (p.stroke ? 1 : 0);
      if (n >= limit) return n;
    }
  } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
    if (!text->text().empty()) ++n;
  } else if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) {
      if (n >= limit) return n;
      // The child gets only the room left: at limit 2 with one paint found, it may stop after one
      // more.
      if (!skipped(*child)) n += paintsIn(*child, limit - n);
    }
  }
  return n;
}

double glowReachIn(const DisplayObject& o) {
  double reach = o.glow() ? paint::glowReach(*o.glow()) : 0;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (!skipped(*child)) reach = std::max(reach, glowReachIn(*child));
  return reach;
}

bool drawnAsGroup(const DisplayObject& o) { return std::min(o.alpha(), 1.0) < 1 && paintsIn(o, 2) > 1; }

bool still(const DisplayObject& o) {
  if (o.glow()) return false;
  if (const auto* clip = dynamic_cast<const MovieClip*>(&o); clip && clip->totalFrames() > 1 && clip->isPlaying())
    return false;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    return std::all_of(c->children().begin(), c->children().end(), [](const auto& child) { return still(*child); });
  return true;
}

}  // namespace rt::draw
