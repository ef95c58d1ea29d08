// Walks the display tree and paints it on one cairo context.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "runtime/core/display_object.h"
#include "runtime/render/paint_text.h"
#include "runtime/render/pixel_rect.h"

namespace rt {

class DamageTracker;
class StillArt;

class TreePainter {
 public:
  // Only what may show inside area (device pixels) is painted; still art
  // that was prepared is placed from its tiles.
  // Containers whose subtree the tracker saw outside the area are skipped.
  TreePainter(cairo_t* cr, paint::TextPainter& text, Rect area, const StillArt* still = nullptr,
              const DamageTracker* seen = nullptr)
      : cr_(cr), text_(text), area_(area), areaPixels_(PixelRect::covering(area, 0)), still_(still), seen_(seen) {}

  // Paints the object and its subtree; parent is the transform of the space
  // it sits in, parentAlpha the opacity already applied above it.
  void draw(const DisplayObject& o, const Matrix& parent, double parentAlpha);

  // The area is first filled with the colour (0xRRGGBB), unless the first
  // thing painted is still art that covers it opaque. finish() fills it if
  // nothing was painted.
  void clearFirst(std::uint32_t rgb) { clear_ = rgb; }
  void finish() { clearNow(); }

 private:
  void drawGlow(const DisplayObject& o, const Matrix& m, const GlowFilter& g, double alpha);
  void beginGroup(const DisplayObject& o, const Matrix& m);
  void endGroup(double alpha);
  bool outside(const Rect& local, const Matrix& m, double margin) const;
  void clearNow();

  cairo_t* cr_;
  paint::TextPainter& text_;
  Rect area_;
  PixelRect areaPixels_;
  const StillArt* still_;
  const DamageTracker* seen_;
  std::optional<std::uint32_t> clear_;
};

}  // namespace rt
