// Boards of pairs: outlines "h" + K and pieces "t" + K, and nothing else;
// piece "t" + K fits outline "h" + K only (the second character decides).
// Defaults: pop-in to the piece's horizontal scale, lift by half the height
// measured at the press, raise, one turn per drag to the outline's rotation.
#pragma once

#include "game/clips/puzzles/shape_assembly_puzzle.h"

namespace game {

class PairedShapePuzzle : public ShapeAssemblyPuzzle {
 public:
  // The outline of the piece being dragged, found at the press.
  const rt::DisplayObjectPtr& nowAim() const { return nowAim_; }

 protected:
  PairedShapePuzzle() : ShapeAssemblyPuzzle(PuzzleOptions::paired()) {}

  void showbox() override;
  void pressed(BoardPiece& piece) override;
  void approach(BoardPiece& piece) override;
  rt::DisplayObjectPtr matchingOutline(const BoardPiece& piece) override;
  rt::DisplayObjectPtr ownOutline(const BoardPiece& piece) override;

 private:
  // "h" + the second character of the piece's name, on the board shown.
  rt::DisplayObjectPtr outlineOf(const rt::DisplayObject& piece) const;

  rt::DisplayObjectPtr nowAim_;
};

}  // namespace game
