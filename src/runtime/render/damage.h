// Damage tracking: which parts of the picture a new draw of the stage must
// redraw. Rules:
// - Every object that draws (a shape or a text field) is remembered with the
//   pixels it covered and a key of everything that decides its pixels: its
//   content, its transform, its alpha, the groups and glows above it and the
//   path of parents it hangs from. An object whose key changed, a new one
//   and one that went away damage the area it covered before and after.
// - Children of a container that change their order among themselves damage
//   the container's whole area, before and after.
// - The first look, and one at another stage size, damages everything.
// The tracker compares the tree as it is with the tree as last drawn, so
// code that changes objects needs to tell nobody.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/display_object.h"
#include "runtime/render/pixel_rect.h"

namespace rt {

class Stage;

class DamageTracker {
 public:
  // What must be redrawn since the last call, in device pixels, clipped to
  // the stage, as a few rectangles that do not overlap much; empty when the
  // picture stays as it is.
  [[nodiscard]] std::vector<PixelRect> update(const Stage& stage);
  // The next update damages everything.
  void forget();
  // The pixels an object and its subtree covered at the last update, or
  // null for one it did not meet: what a painter may skip outside.
  const PixelRect* areaOf(const DisplayObject& o) const;

 private:
  struct Seen {
    std::weak_ptr<const DisplayObject> ref;
    std::uint64_t key = 0;
    PixelRect area;                              // a drawing object's pixels, a container's whole subtree's
    std::vector<const DisplayObject*> children;  // containers only
    std::uint64_t pass = 0;
  };
  struct Context;
  PixelRect visit(const DisplayObject& o, const Context& parent);
  Seen& entryFor(const DisplayObject& o);
  void damage(const PixelRect& r);

  std::unordered_map<const DisplayObject*, Seen> seen_;
  std::vector<PixelRect> damage_;
  std::uint64_t pass_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool everything_ = true;
};

}  // namespace rt
