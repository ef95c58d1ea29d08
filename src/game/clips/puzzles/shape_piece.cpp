/*
 * Stores a piece's two words as properties and reads them back.
 */
#include "game/clips/puzzles/shape_piece.h"

namespace game {

void ShapePiece::constructed() {
  // A piece without words adds no script, which would overwrite the board's words with empty ones.
  if (words_.color.empty() && words_.shape.empty()) return;
  addFrameScript(1, [this] { setWords(*this, words_); });
}

void ShapePiece::setWords(rt::DisplayObject& piece, const ShapeWords& words) {
  piece.setProp(kColor, words.color);
  piece.setProp(kShape, words.shape);
}

ShapeWords ShapePiece::wordsOf(const rt::DisplayObject& piece) {
  return {piece.propText(kColor), piece.propText(kShape)};
}

}  // namespace game
