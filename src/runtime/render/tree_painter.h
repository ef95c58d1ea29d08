// Walks the display tree and paints it on one cairo context.
#pragma once

#include <cairo.h>

#include "runtime/core/display_object.h"
#include "runtime/render/paint_text.h"

namespace rt {

class TreePainter {
 public:
  // Only what may show inside area (device pixels) is painted.
  TreePainter(cairo_t* cr, paint::TextPainter& text, Rect area) : cr_(cr), text_(text), area_(area) {}

  // Paints the object and its subtree; parent is the transform of the space
  // it sits in, parentAlpha the opacity already applied above it.
  void draw(const DisplayObject& o, const Matrix& parent, double parentAlpha);

 private:
  void drawGlow(const DisplayObject& o, const Matrix& m, const GlowFilter& g, double alpha);
  void beginGroup(const DisplayObject& o, const Matrix& m);
  void endGroup(double alpha);
  bool outside(const Rect& local, const Matrix& m, double margin) const;

  cairo_t* cr_;
  paint::TextPainter& text_;
  Rect area_;
};

}  // namespace rt
