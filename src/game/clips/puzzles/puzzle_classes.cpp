/*
 * Turns the catalogue's lists into library bindings.
 */
#include "game/clips/puzzles/puzzle_classes.h"

#include "game/clips/puzzles/piece_catalog.h"
#include "game/clips/puzzles/puzzle_box.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/clips/puzzles/shape_piece.h"
#include "game/clips/puzzles/shape_words.h"

namespace game {

void bindPuzzleClasses(rt::Library& library) {
  // A factory is used because the constructor needs words; the lambda holds its own copy of them.
  for (const PieceDrawing& d : pieceDrawings())
    library.bindClass(d.className, [words = d.words] { return std::make_shared<ShapePiece>(words); });
  // These are built without words and get them from the frame-1 script of the PuzzleBox that holds
  // them.
  for (const std::string& name : plainPieceClasses()) library.bind<ShapePiece>(name);
  for (std::string_view shape : words::kShapes) library.bind<ShapeOutline>(outlineClass(shape));
  for (const WordGivingBoard& b : wordGivingBoards())
    library.bindClass(b.className, [given = b.given] { return std::make_shared<PuzzleBox>(given); });
}

}  // namespace game
