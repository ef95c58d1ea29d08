// A coloured shape that the child drags. Its two words live in the open
// properties "color" and "shape", so any clip can be read as a piece; a
// piece drawing sets them on its frame 1, a plain piece gets them from its
// board.
#pragma once

#include <string>

#include "runtime/core/movie_clip.h"

namespace game {

struct ShapeWords {
  std::string color;
  std::string shape;
  friend bool operator==(const ShapeWords&, const ShapeWords&) = default;
};

class ShapePiece : public rt::MovieClip {
 public:
  static constexpr const char kColor[] = "color";
  static constexpr const char kShape[] = "shape";

  // A plain piece: its board names it.
  ShapePiece() = default;
  explicit ShapePiece(ShapeWords words) : words_(std::move(words)) {}

  void constructed() override;

  static void setWords(rt::DisplayObject& piece, const ShapeWords& words);
  // Empty texts for words that were never set.
  [[nodiscard]] static ShapeWords wordsOf(const rt::DisplayObject& piece);

 private:
  ShapeWords words_;
};

}  // namespace game
