/*
 * Lays out boards of pairs and decides which outline a piece belongs to. showbox() empties the
 * outlines, pops the pieces in and starts the board with its pair count. A press stores the
 * piece's outline in nowAim_ for the turn in approach(), while the drop looks the outline up
 * again.
 */
#include "game/clips/puzzles/paired_shape_puzzle.h"

#include "game/clips/puzzles/shape_outline.h"

namespace game {

void PairedShapePuzzle::showbox() {
  const auto board = openBoard();
  if (!board) return;
  // Six children make three pairs; integer division ignores an odd child.
  const int pairs = board->numChildren() / 2;
  for (int k = 1; k <= pairs; ++k) {
    const std::string digit = std::to_string(k);
    if (auto outline = board->getChildByName("h" + digit)) {
      ShapeOutline::showFrame(*outline, ShapeOutline::kEmptyFrame);
    } else {
      log(name() + ": box" + std::to_string(bid()) + " has no outline h" + digit);
    }
    if (auto piece = board->getChildByName("t" + digit)) {
      popIn(piece);
    } else {
      log(name() + ": box" + std::to_string(bid()) + " has no piece t" + digit);
    }
  }
  startBoard(pairs);
}

rt::DisplayObjectPtr PairedShapePuzzle::outlineOf(const rt::DisplayObject& piece) const {
  const std::string& n = piece.name();
  if (n.size() < 2 || !nowbox()) return nullptr;
  // "t3" gives "h3"; only one character is read, so pair numbers must stay single digits.
  return nowbox()->getChildByName("h" + n.substr(1, 1));
}

void PairedShapePuzzle::pressed(BoardPiece& piece) { nowAim_ = outlineOf(*piece.clip); }

void PairedShapePuzzle::approach(BoardPiece& piece) {
  if (!piece.rotated && nowAim_ && overlaps(*nowAim_, *piece.clip)) turnTo(piece, nowAim_);
}

rt::DisplayObjectPtr PairedShapePuzzle::matchingOutline(const BoardPiece& piece) {
  auto outline = outlineOf(*piece.clip);
  // A filled outline counts as no match.
  if (!outline || !overlaps(*outline, *piece.clip) || ShapeOutline::isDone(*outline)) return nullptr;
  return outline;
}

rt::DisplayObjectPtr PairedShapePuzzle::ownOutline(const BoardPiece& piece) { return outlineOf(*piece.clip); }

}  // namespace game
