/*
 * Builds the lists from which the piece, outline and board classes are bound. The drawings come
 * from a grid of marks crossed with the colour and shape words, while the plain pieces and
 * word-giving boards are written out by hand. Each list is made on the first call and kept for the
 * rest of the program, so the returned references stay valid.
 */
#include "game/clips/puzzles/piece_catalog.h"

#include <array>
#include <cctype>

#include "game/clips/puzzles/shape_words.h"

namespace game {

namespace {

using namespace words;

// One row per colour word, one column per shape word: 'x' a drawing, '2'
// two drawings of the pair, '-' none.
constexpr std::array<std::string_view, kColours.size()> kDrawn = {
    "x-xx-xxxx---x",  // red
    "xx---xxxxxxx-",  // orange
    "xxxxxxxx-xxxx",  // yellow
    "x-2--xxx-x-xx",  // green
    "xxx--xxxx-xxx",  // blue
    "xxxxxxxxxxxxx",  // purple
    "x-xx-xxx-xxxx",  // pink
    "x-xx-xxxxx-xx",  // brown
    "-xx-x-xxxx---",  // gray
    "x-x----x-x---",  // white
    "-----x-x-----",  // black
};

std::string capitalised(std::string_view word) {
  std::string s(word);
  // The cast to unsigned char matters: std::toupper is undefined for negative values other than
  // EOF.
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string className(std::string_view prefix, std::string_view colour, std::string_view shape) {
  return std::string(prefix) + capitalised(colour) + capitalised(shape);
}

ShapeWords wordsOf(std::string_view colour, std::string_view shape) {
  return {std::string(colour), std::string(shape)};
}

std::vector<PieceDrawing> makeDrawings() {
  std::vector<PieceDrawing> out;
  for (std::size_t c = 0; c < kColours.size(); ++c) {
    for (std::size_t s = 0; s < kShapes.size(); ++s) {
      // Row c follows kColours and column s follows kShapes, so reordering either word list shifts
      // the meaning of the marks. A row shorter than kShapes would be read past its end, as the
      // index is not checked.
      const char mark = kDrawn[c][s];
      if (mark == '-') continue;
      const std::string name = className("Piece", kColours[c], kShapes[s]);
      out.push_back({name, wordsOf(kColours[c], kShapes[s])});
      // Both drawings carry the same words; only the class name differs, by the suffix "2".
      if (mark == '2') out.push_back({name + "2", wordsOf(kColours[c], kShapes[s])});
    }
  }
  return out;
}

}  // namespace

const std::vector<PieceDrawing>& pieceDrawings() {
  static const std::vector<PieceDrawing> drawings = makeDrawings();
  return drawings;
}

const std::vector<std::string>& plainPieceClasses() {
  static const std::vector<std::string> names = {
      className("PlainPiece", kBrown, kRectangle), className("PlainPiece", kPurple, kTriangle),
      className("PlainPiece", kBrown, kTriangle),  className("PlainPiece", kBrown, kDiamond),
      className("PlainPiece", kYellow, kCircle),   className("PlainPiece", kGreen, kSemicircle),
  };
  return names;
}

const std::vector<WordGivingBoard>& wordGivingBoards() {
  // The six colour and shape pairs here are those of plainPieceClasses(); a plain drawing added
  // there needs an entry here to get its words.
  static const std::vector<WordGivingBoard> boards = {
      {"TwoPairBoard", {{"t2", wordsOf(kBrown, kRectangle)}}},
      {"ThreePairBoardA", {{"t1", wordsOf(kPurple, kTriangle)}}},
      {"FourPairBoard", {{"t1", wordsOf(kBrown, kTriangle)}, {"t2", wordsOf(kBrown, kDiamond)}}},
      {"ThreePairBoardB", {{"t1", wordsOf(kYellow, kCircle)}, {"t3", wordsOf(kGreen, kSemicircle)}}},
  };
  return boards;
}

std::string outlineClass(std::string_view shape) { return "Outline" + capitalised(shape); }

}  // namespace game
