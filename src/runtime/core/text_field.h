#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/display_object.h"

namespace rt {

struct TextFormat {
  std::string font = "DejaVu Sans";
  double size = 24;
  std::uint32_t color = 0x000000;
  bool bold = false;
  enum class Align { Left, Center, Right } align = Align::Left;
};

// A text box: its bounds are the box, whatever the text, so that layout and
// hit tests do not depend on fonts.
class TextField : public DisplayObject {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat f) { format_ = std::move(f); }
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setBox(double w, double h) {
    boxWidth_ = w;
    boxHeight_ = h;
  }

  std::string className() const override;
  bool isInteractive() const override { return true; }
  std::optional<Rect> contentBounds() const override { return Rect{0, 0, boxWidth_, boxHeight_}; }
  bool hitContent(Point p) const override { return Rect{0, 0, boxWidth_, boxHeight_}.contains(p); }

 private:
  std::string text_;
  TextFormat format_;
  double boxWidth_ = 100;
  double boxHeight_ = 30;
};

}  // namespace rt
