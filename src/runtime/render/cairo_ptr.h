// Owning handles for cairo objects.
#pragma once

#include <cairo.h>

#include <memory>

namespace rt::cairo {

// Drops one reference, so a SurfacePtr must be given a reference of its own; wrapping a borrowed
// surface would release someone else's.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
// A face borrowed from cairo_get_font_face() needs cairo_font_face_reference() before it is
// wrapped.
struct FontFaceDeleter {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, FontFaceDeleter>;

}  // namespace rt::cairo
