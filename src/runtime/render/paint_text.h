// Painting text fields: one font face per family and weight, kept across
// frames; CJK text uses a font that has those glyphs.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/text_field.h"
#include "runtime/render/cairo_ptr.h"

namespace rt::paint {

inline constexpr const char kCjkFontFamily[] = "WenQuanYi Micro Hei";

// True when the UTF-8 text holds a Chinese, Japanese or Korean character.
bool containsCjk(std::string_view utf8);
// The text with every byte that is not valid UTF-8 replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

class TextPainter {
 public:
  // Draws the text in the field's box (current user space = the field's).
  void paint(cairo_t* cr, const TextField& field, double alpha);
  // Adds the glyph outlines to the current path.
  void addPath(cairo_t* cr, const TextField& field);

 private:
  struct Face {
    std::string family;
    bool bold = false;
    cairo::FontFacePtr face;
  };
  cairo_font_face_t* face(std::string_view family, bool bold);
  // Selects the font; returns the text to draw, or null when there is none.
  const std::string* prepare(cairo_t* cr, const TextField& field);
  // Calls draw(line, x, baselineY, fits) for every non-empty line, the line
  // NUL-terminated; fits is false when the line runs past the box.
  template <class Draw>
  void layout(cairo_t* cr, const TextField& field, const std::string& text, Draw&& draw);

  std::vector<Face> faces_;
  std::string clean_;  // reused buffers, so that steady frames allocate nothing
  std::string line_;
};

}  // namespace rt::paint
