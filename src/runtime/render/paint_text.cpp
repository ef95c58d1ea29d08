/*
 * Lays out and draws text fields with cairo's toy text calls. paint and addPath both go through
 * prepare, which picks the font and makes the text valid UTF-8, and then layout, which splits it
 * into lines and hands each non-empty one to a callback with its position. layout measures with
 * the font that prepare set on the context, so the order matters. A painter reuses its string
 * buffers and its list of faces, so it must not serve two threads at once.
 */
#include "runtime/render/paint_text.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "runtime/render/paint_shapes.h"

namespace rt::paint {

namespace {

// Room between the box's side and left- or right-aligned text.
constexpr double kGutter = 2;
constexpr const char kDefaultFamily[] = "DejaVu Sans";
constexpr const char kReplacement[] = "\xEF\xBF\xBD";

// Decodes one code point at i and moves i past it; none for a malformed
// sequence (i then moves one byte).
std::optional<char32_t> decode(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is malformed; only its first byte is passed over, so
  // the next call looks at the rest again.
  if (i + len > s.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    // Each following byte brings six more bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms are refused, such as C0 80, which would give 0 though two-byte forms start at
  // 0x80; so are surrogates and values past the Unicode range.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += len;
  return cp;
}

bool isCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
         (c >= 0x2E80 && c <= 0x31FF) ||  // radicals, CJK punctuation, kana, bopomofo
         (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);  // supplementary ideographs
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (!decode(s, i)) return false;
  return true;
}

bool isBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

bool containsCjk(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    if (auto c = decode(s, i); c && isCjk(*c)) return true;
  }
  return false;
}

std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    // decode moves i either way, past a whole character or one bad byte, so each bad byte yields
    // one replacement mark.
    if (decode(s, i))
      out.append(s.substr(start, i - start));
    else
      out += kReplacement;
  }
  return out;
}

cairo_font_face_t* TextPainter::face(std::string_view family, bool bold) {
  for (const Face& f : faces_)
    if (f.bold == bold && f.family == family) return f.face.get();
  std::string name(family);
  cairo::FontFacePtr made(cairo_toy_font_face_create(name.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                     bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
  if (cairo_font_face_status(made.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  faces_.push_back({std::move(name), bold, std::move(made)});
  return faces_.back().face.get();
}

// The result points at the field's own text or at clean_, so use it before the next call, which
// may overwrite clean_.
const std::string* TextPainter::prepare(cairo_t* cr, const TextField& field) {
  const TextFormat& format = field.format();
  if (field.text().empty() || !std::isfinite(format.size) || format.size <= 0) return nullptr;
  const std::string* text = &field.text();
  // cairo refuses malformed UTF-8 by failing the whole context.
  if (!validUtf8(*text)) {
    clean_ = sanitizeUtf8(*text);
    text = &clean_;
  }
  // The Latin fonts have no CJK glyphs; the CJK font has Latin ones too.
  const std::string_view family = containsCjk(*text)    ? std::string_view(kCjkFontFamily)
                                  : format.font.empty() ? std::string_view(kDefaultFamily)
                                                        : std::string_view(format.font);
  cairo_font_face_t* f = face(family, format.bold);
  if (!f) return nullptr;
  cairo_set_font_face(cr, f);
  cairo_set_font_size(cr, format.size);
  return text;
}

template <class Draw>
void TextPainter::layout(cairo_t* cr, const TextField& field, const std::string& text, Draw&& draw) {
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Counted first, since centring needs the height of the whole block; a CR LF pair is one break.
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isBreak(text[i])) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++lines;
    }
  const double boxW = field.boxWidth();
  const double boxH = field.boxHeight();
  // The block of lines is centred in the box.
  const double blockH = (lines - 1) * fe.height + fe.ascent + fe.descent;
  const bool fitsHeight = blockH <= boxH;
  // With ascent 15, descent 4, line height 20 and two lines, the block is 39 high; in a box of 50
  // the baselines fall at 20.5 and 40.5.
  double baseline = (boxH - blockH) / 2 + fe.ascent;
  std::size_t start = 0;
  // The limit is inclusive so that a break at the end of the text still gives a last, empty line,
  // as counted above.
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !isBreak(text[end])) ++end;
    line_.assign(text, start, end - start);
    if (!line_.empty()) {
      cairo_text_extents_t te;
      cairo_text_extents(cr, line_.c_str(), &te);
      double x = kGutter;
      switch (field.format().align) {
        case TextFormat::Align::Left:
          break;
        case TextFormat::Align::Center:
          x = (boxW - te.x_advance) / 2;
          break;
        case TextFormat::Align::Right:
          x = boxW - kGutter - te.x_advance;
          break;
      }
      draw(line_, x, baseline, /*fits=*/fitsHeight && x >= 0 && x + te.x_advance <= boxW);
    }
    // Empty lines are not drawn but still take up their height.
    baseline += fe.height;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

void TextPainter::paint(cairo_t* cr, const TextField& field, double alpha) {
  const std::string* text = prepare(cr, field);
  if (!text) return;
  setColor(cr, field.format().color, alpha);
  // Text that runs past its box is cut at the box; the clip is only set
  // when needed, since it costs more than the glyphs.
  bool clipped = false;
  layout(cr, field, *text, [&](const std::string& line, double x, double y, bool fits) {
    // Once a line sets the clip it stays for the lines after it, and one restore ends it.
    if (!fits && !clipped) {
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
      cairo_clip(cr);
      clipped = true;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
  });
  if (clipped) cairo_restore(cr);
  // cairo_show_text leaves a current point behind, which must not leak into the next path.
  cairo_new_path(cr);
}

void TextPainter::addPath(cairo_t* cr, const TextField& field) {
  const std::string* text = prepare(cr, field);
  if (!text) return;
  // Outlines are not cut at the box, and the path is left for the caller to use.
  layout(cr, field, *text, [&](const std::string& line, double x, double y, bool) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, line.c_str());
  });
}

}  // namespace rt::paint
