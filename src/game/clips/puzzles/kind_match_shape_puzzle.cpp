/*
 * Matches pieces to outlines by the characters in their names. showbox() works out each piece's
 * approach candidates once; pressing a piece copies them to nowaims_, and approach() uses that
 * list to turn the piece while it is dragged. The match itself ignores the list and searches the
 * whole outline layer by the looser kind.
 */
#include "game/clips/puzzles/kind_match_shape_puzzle.h"

#include "game/clips/puzzles/puzzle_box.h"
#include "game/clips/puzzles/shape_outline.h"

namespace game {

std::string KindMatchShapePuzzle::approachKey(const std::string& name) {
  // substr stops at the end of the name: "t12" gives "12", "t1" gives "1".
  return name.size() < 2 ? std::string() : name.substr(1, 2);
}

std::string KindMatchShapePuzzle::kindOf(const std::string& name) {
  return name.size() < 2 ? std::string() : name.substr(1, 1);
}

std::shared_ptr<rt::DisplayObjectContainer> KindMatchShapePuzzle::pieceLayer() const {
  return nowbox() ? nowbox()->child<rt::DisplayObjectContainer>(PuzzleBox::kPieces) : nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> KindMatchShapePuzzle::outlineLayer() const {
  return nowbox() ? nowbox()->child<rt::DisplayObjectContainer>(PuzzleBox::kOutlines) : nullptr;
}

std::vector<rt::DisplayObjectPtr> KindMatchShapePuzzle::candidatesFor(
    const rt::DisplayObject& piece, const rt::DisplayObjectContainer& outlines) const {
  std::vector<rt::DisplayObjectPtr> out;
  const std::string key = approachKey(piece.name());
  if (key.empty()) return out;
  for (const auto& outline : outlines.children()) {
    const std::string& n = outline->name();
    // Layer order is kept, and it matters: approach() takes the first overlapping candidate and
    // ownOutline() the front one.
    if (approachKey(n) == key && n.starts_with(options().approachPrefix)) out.push_back(outline);
  }
  return out;
}

void KindMatchShapePuzzle::showbox() {
  if (!openBoard()) return;
  const auto pieces = pieceLayer();
  const auto outlines = outlineLayer();
  if (!pieces || !outlines) {
    log(name() + ": box" + std::to_string(bid()) + " needs boxa and boxb");
    return;
  }
  // With 5 pieces and 3 outlines the target is 3 when outlines are counted, otherwise 5; spare
  // pieces would keep a count by pieces from being reached.
  const int target = options().countTarget == CountTarget::Outlines ? outlines->numChildren() : pieces->numChildren();
  for (const auto& piece : pieces->children()) popIn(piece, candidatesFor(*piece, *outlines));
  for (const auto& outline : outlines->children()) ShapeOutline::showFrame(*outline, ShapeOutline::kEmptyFrame);
  startBoard(target);
}

void KindMatchShapePuzzle::pressed(BoardPiece& piece) { nowaims_ = piece.aims; }

void KindMatchShapePuzzle::approach(BoardPiece& piece) {
  for (const auto& candidate : nowaims_) {
    if (!overlaps(*candidate, *piece.clip) || ShapeOutline::isDone(*candidate)) continue;
    // The first free overlap settles it, even when the piece is already turned to it: no second
    // turn starts, and candidates further down the list are not tried.
    if (candidate != piece.rotated) turnTo(piece, candidate);
    return;
  }
}

rt::DisplayObjectPtr KindMatchShapePuzzle::matchingOutline(const BoardPiece& piece) {
  const auto outlines = outlineLayer();
  const std::string kind = kindOf(piece.clip->name());
  if (!outlines || kind.empty()) return nullptr;
  // Kind is one character, so "t12" also fits a free outline named "x13", although their approach
  // keys "12" and "13" differ and the piece did not turn toward it.
  for (const auto& outline : outlines->children())
    if (kindOf(outline->name()) == kind && overlaps(*outline, *piece.clip) && !ShapeOutline::isDone(*outline))
      return outline;
  return nullptr;
}

rt::DisplayObjectPtr KindMatchShapePuzzle::ownOutline(const BoardPiece& piece) {
  return piece.aims.empty() ? nullptr : piece.aims.front();
}

}  // namespace game
