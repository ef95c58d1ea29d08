// Boards by kind: `boxa` holds the pieces, `boxb` the outlines. A piece
// fits any free outline whose name has the same second character; it turns
// on its way only toward outlines that share its approach key, the two
// characters from the second. Defaults: pop-in to the piece's own scales,
// lift by half its current height, raise, a turn for each new candidate.
#pragma once

#include <string>
#include <vector>

#include "game/clips/puzzles/shape_assembly_puzzle.h"

namespace game {

class KindMatchShapePuzzle : public ShapeAssemblyPuzzle {
 public:
  // Up to two characters from the second; "" for a name of one character.
  [[nodiscard]] static std::string approachKey(const std::string& name);
  // The second character; "" when there is none.
  [[nodiscard]] static std::string kindOf(const std::string& name);

  // The approach candidates of the piece being dragged.
  const std::vector<rt::DisplayObjectPtr>& nowaims() const { return nowaims_; }

 protected:
  KindMatchShapePuzzle() : ShapeAssemblyPuzzle(PuzzleOptions::byKind()) {}

  void showbox() override;
  void pressed(BoardPiece& piece) override;
  void approach(BoardPiece& piece) override;
  rt::DisplayObjectPtr matchingOutline(const BoardPiece& piece) override;
  rt::DisplayObjectPtr ownOutline(const BoardPiece& piece) override;

  std::shared_ptr<rt::DisplayObjectContainer> pieceLayer() const;
  std::shared_ptr<rt::DisplayObjectContainer> outlineLayer() const;

 private:
  std::vector<rt::DisplayObjectPtr> candidatesFor(const rt::DisplayObject& piece,
                                                  const rt::DisplayObjectContainer& outlines) const;

  std::vector<rt::DisplayObjectPtr> nowaims_;
};

}  // namespace game
