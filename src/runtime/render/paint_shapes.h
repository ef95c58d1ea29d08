// Painting vector primitives and glows on a cairo context.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "runtime/core/display_object.h"
#include "runtime/core/graphics.h"

namespace rt::paint {

// False for transforms cairo cannot use (a zero scale, NaN or infinity).
bool usable(const Matrix& m);
void setMatrix(cairo_t* cr, const Matrix& m);
void setColor(cairo_t* cr, std::uint32_t rgb, double alpha);

// Adds the primitive's outline to the current path in the current user space.
void addPath(cairo_t* cr, const Primitive& p);
// Where a drawing is seen: device pixels, the drawing's transform to them and
// room for antialiasing.
struct Clip {
  Matrix matrix;
  Rect area;
  double margin = 0;
};

// Fills, then strokes, every primitive in order; alpha multiplies each paint.
// With a clip, primitives that cannot show inside it are left out.
void paintGraphics(cairo_t* cr, const Graphics& g, double alpha, const Clip* clip = nullptr);

// How far past an outline a glow shows, in pixels.
double glowReach(const GlowFilter& g);
// Strokes the current path as a soft outline in device pixels and clears the
// path. baseWidth is the width, in pixels, of a line the glow surrounds.
void strokeGlow(cairo_t* cr, const GlowFilter& g, double alpha, double baseWidth);
// The width in pixels of the primitive's own stroke, or 0 without one.
double strokeWidthInPixels(const Primitive& p, const Matrix& m);

}  // namespace rt::paint
