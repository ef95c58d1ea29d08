// The library clips of the shape pieces: which colour-shape drawings exist,
// the outline of each shape, the wordless drawings that boards name, and
// the boards that give words to them. Class names are "Piece" + colour +
// shape ("PieceRedCircle"), "Outline" + shape, "PlainPiece" + colour + shape.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/clips/puzzles/puzzle_box.h"
#include "game/clips/puzzles/shape_piece.h"

namespace game {

struct PieceDrawing {
  std::string className;
  ShapeWords words;
};

struct WordGivingBoard {
  std::string className;
  std::vector<GivenWords> given;
};

// The 94 piece drawings, colour by colour in the order of the colour words;
// the green semicircle is drawn twice, the second "PieceGreenSemicircle2".
[[nodiscard]] const std::vector<PieceDrawing>& pieceDrawings();
// Drawings without words of their own (a board gives them theirs).
[[nodiscard]] const std::vector<std::string>& plainPieceClasses();
[[nodiscard]] const std::vector<WordGivingBoard>& wordGivingBoards();
[[nodiscard]] std::string outlineClass(std::string_view shape);

}  // namespace game
