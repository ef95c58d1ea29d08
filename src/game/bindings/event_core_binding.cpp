/*
 * Turns the tables of pieces, shapes, boards and cue members into class bindings, so a new row
 * needs no line here; one class alone is named by hand.
 */
#include "game/bindings/event_core_binding.h"

#include <memory>

#include "game/clips/puzzles/piece_catalog.h"
#include "game/clips/puzzles/puzzle_box.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/clips/puzzles/shape_piece.h"
#include "game/clips/puzzles/shape_words.h"
#include "game/clips/worlds/cue_members.h"
#include "game/clips/worlds/rabbit_switch_anim.h"
#include "runtime/core/library.h"

namespace game {

void bindEventCore(rt::Library& library) {
  bindShapePieces(library);
  bindCueAnimations(library);
}

void bindShapePieces(rt::Library& library) {
  // The words are captured by the factory, so each new piece is built with its own row's words.
  for (const PieceDrawing& d : pieceDrawings())
    library.bindClass(d.className, [words = d.words] { return std::make_shared<ShapePiece>(words); });
  for (const std::string& name : plainPieceClasses()) library.bind<ShapePiece>(name);
  for (std::string_view shape : words::kShapes) library.bind<ShapeOutline>(outlineClass(shape));
  for (const WordGivingBoard& b : wordGivingBoards())
    library.bindClass(b.className, [given = b.given] { return std::make_shared<PuzzleBox>(given); });
}

void bindCueAnimations(rt::Library& library) {
  // The factory keeps a reference to the table entry, so the entries must outlive it.
  for (const CueMember& m : cueMembers())
    library.bindClass(m.className, [&m] { return std::make_shared<CueAnim>(m); });
  library.bind<RabbitSwitchAnim>("RabbitSwitchAnim");
}

}  // namespace game
