#include "game/clips/puzzles/puzzle_box.h"

#include "runtime/core/runtime.h"

namespace game {

void PuzzleBox::constructed() {
  stop();
  if (!given_.empty()) addFrameScript(1, [this] { giveWords(); });
}

// Runs after the pieces' own frame-1 scripts, so the board's words win.
void PuzzleBox::giveWords() {
  for (const GivenWords& g : given_) {
    if (auto piece = getChildByName(g.piece)) {
      ShapePiece::setWords(*piece, g.words);
    } else if (runtime()) {
      runtime()->log(className() + " has no piece " + g.piece + " to give words to");
    }
  }
}

}  // namespace game
