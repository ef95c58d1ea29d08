#pragma once

#include "runtime/core/display_object.h"
#include "runtime/core/graphics.h"

namespace rt {

// A code- or asset-drawn vector shape. Not a touch target of its own: a touch
// on it lands on its parent.
class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  std::string className() const override;
  std::optional<Rect> contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(Point p) const override { return graphics_.hit(p); }

 private:
  Graphics graphics_;
};

}  // namespace rt
