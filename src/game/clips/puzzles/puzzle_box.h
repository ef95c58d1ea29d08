// One board of a shape puzzle, placed in the puzzle as "box" + n. A paired
// board holds outlines "h" + K and pieces "t" + K; a by-kind board holds
// `boxa` (pieces) and `boxb` (outlines). A board may name the plain pieces
// it holds: its frame 1 gives them their words.
#pragma once

#include <string>
#include <vector>

#include "game/clips/puzzles/shape_piece.h"
#include "runtime/core/movie_clip.h"

namespace game {

struct GivenWords {
  std::string piece;  // instance name in the board
  ShapeWords words;
};

class PuzzleBox : public rt::MovieClip {
 public:
  static constexpr const char kPieces[] = "boxa";
  static constexpr const char kOutlines[] = "boxb";

  PuzzleBox() = default;
  explicit PuzzleBox(std::vector<GivenWords> given) : given_(std::move(given)) {}

  void constructed() override;

  const std::vector<GivenWords>& given() const { return given_; }

 private:
  void giveWords();

  std::vector<GivenWords> given_;
};

}  // namespace game
