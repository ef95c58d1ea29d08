/*
 * Checks the piece, outline and board symbols of the asset library against the tables the game
 * code keeps about them. Each test walks a table or the library's symbol list, creates the clips
 * it names and compares their words, fills, sizes or frames. The tables are checked in both
 * directions: each drawing listed must exist, and each piece symbol in the library must be listed.
 * A piece added to only one side therefore fails here.
 */
#include <cmath>
#include <map>
#include <set>

#include "game/clips/puzzles/piece_catalog.h"
#include "game/clips/puzzles/shape_words.h"
#include "puzzle_fixture.h"
#include "runtime/core/shape.h"

namespace puzzle_test {
namespace {

using game::ShapePiece;
using game::ShapeWords;

struct PiecesLibraryTest : PuzzleTest {
  // A clip as the library makes it, its frame-1 scripts run.
  rt::MovieClipPtr make(const std::string& className) {
    rt::MovieClipPtr clip;
    rt.call([&] { clip = rt.library().create(className); });
    return clip;
  }
  // An id the library does not know gives null, which counts as no sound.
  bool isSound(const std::string& id) { return rt.library().sound(id) != nullptr; }
};

TEST_F(PiecesLibraryTest, EveryPieceDrawingSaysItsOwnWordsAndEveryWordIsAVoiceSound) {
  const auto& drawings = game::pieceDrawings();
  ASSERT_EQ(drawings.size(), 94u);
  std::set<std::pair<std::string, std::string>> pairs;
  for (const auto& d : drawings) {
    SCOPED_TRACE(d.className);
    // Asserted before make(), so that a missing symbol ends the test with its class name and is
    // never created.
    ASSERT_NE(rt.library().symbol(d.className), nullptr) << "no drawing in the library";
    const auto piece = make(d.className);
    EXPECT_EQ(ShapePiece::wordsOf(*piece), d.words);
    EXPECT_TRUE(isSound(d.words.color));
    EXPECT_TRUE(isSound(d.words.shape));
    EXPECT_TRUE(piece->getBounds(piece.get()).width > 0) << "drawn";
    pairs.emplace(d.words.color, d.words.shape);
  }
  // 94 drawings give 93 pairs, because the set keeps a repeated pair once. PieceGreenSemicircle2
  // has a number in its class name but not in its words.
  EXPECT_EQ(pairs.size(), 93u) << "one pair is drawn twice";
  EXPECT_EQ(ShapePiece::wordsOf(*make("PieceGreenSemicircle2")), (ShapeWords{"green", "semicircle"}));
  // The word lists are checked apart from the drawings, so a word that no drawing uses still needs
  // its sound.
  for (auto word : game::words::kColours) EXPECT_TRUE(isSound(std::string(word))) << word;
  for (auto word : game::words::kShapes) EXPECT_TRUE(isSound(std::string(word))) << word;
}

TEST_F(PiecesLibraryTest, TheDrawingsAreTheTableOfPairsRowByRowAndColumnByColumn) {
  // The counts per colour add up to 93, and so do the counts per shape below: they count distinct
  // pairs, not drawings. A new pair has to be added to one entry in each table.
  const std::map<std::string, int> perColour = {{"red", 8},   {"orange", 9},  {"yellow", 12}, {"green", 8},
                                                {"blue", 10}, {"purple", 13}, {"pink", 10},   {"brown", 10},
                                                {"gray", 7},  {"white", 4},   {"black", 2}};
  const std::map<std::string, int> perShape = {{"circle", 9},   {"oval", 5},      {"semicircle", 9}, {"sector", 5},
                                               {"crescent", 3}, {"triangle", 9},  {"square", 9},     {"rectangle", 11},
                                               {"diamond", 6},  {"trapezoid", 8}, {"pentagon", 5},   {"star", 7},
                                               {"heart", 7}};
  std::set<std::pair<std::string, std::string>> pairs;
  // Collected in a set first, so the pair that is drawn twice counts once.
  for (const auto& d : game::pieceDrawings()) pairs.emplace(d.words.color, d.words.shape);
  std::map<std::string, int> colours, shapes;
  for (const auto& [c, s] : pairs) {
    ++colours[c];
    ++shapes[s];
  }
  // Comparing whole maps also fails on a colour that is missing or not expected, not just on a
  // wrong count.
  EXPECT_EQ(colours, perColour);
  EXPECT_EQ(shapes, perShape);
}

// Catches a drawing made for other words than the ones its class says.
TEST_F(PiecesLibraryTest, PiecesOfOneColourShareTheirFillAndPiecesOfOneShapeTheirSize) {
  std::map<std::string, std::set<std::uint32_t>> fills;
  std::map<std::string, std::set<std::pair<double, double>>> sizes;
  for (const auto& d : game::pieceDrawings()) {
    const auto piece = make(d.className);
    const auto part = piece->child<rt::Shape>("part");
    ASSERT_NE(part, nullptr) << d.className;
    // The colour is read through this optional fill below, so a drawing without one has to end the
    // test here.
    ASSERT_TRUE(part->graphics().items().at(0).fill) << d.className;
    fills[d.words.color].insert(part->graphics().items().at(0).fill->color);
    const rt::Rect b = piece->getBounds(piece.get());
    // Rounded to whole pixels, so that tiny differences in the computed bounds do not split one
    // size into two.
    sizes[d.words.shape].emplace(std::round(b.width), std::round(b.height));
  }
  std::set<std::uint32_t> all;
  for (const auto& [colour, set] : fills) {
    EXPECT_EQ(set.size(), 1u) << colour;
    all.insert(set.begin(), set.end());
  }
  // Each colour has one fill by now, so the union is as large as the word list only if no two
  // colours share a fill. With 11 colours, one shared fill would leave 10.
  EXPECT_EQ(all.size(), game::words::kColours.size()) << "a fill of its own per colour";
  std::set<std::pair<double, double>> allSizes;
  for (const auto& [shape, set] : sizes) {
    EXPECT_EQ(set.size(), 1u) << shape;
    allSizes.insert(set.begin(), set.end());
  }
  EXPECT_EQ(allSizes.size(), game::words::kShapes.size()) << "a size of its own per shape";
}

TEST_F(PiecesLibraryTest, TheLibraryHoldsNoPieceDrawingOutsideTheTable) {
  std::set<std::string> known;
  for (const auto& d : game::pieceDrawings()) known.insert(d.className);
  // Plain pieces have no words of their own and are not in the drawings table, so their class
  // names are added from their own list.
  for (const auto& name : game::plainPieceClasses()) known.insert(name);
  for (const auto& [name, symbol] : rt.library().symbols())
    if (name.starts_with("Piece") || name.starts_with("PlainPiece")) {
      EXPECT_TRUE(known.contains(name)) << name;
    }
}

TEST_F(PiecesLibraryTest, EachShapeHasAnOutlineThatStaysEmptyUntilSentToItsFilledFrame) {
  for (auto shape : game::words::kShapes) {
    SCOPED_TRACE(std::string(shape));
    const auto outline = make(game::outlineClass(shape));
    ASSERT_EQ(outline->totalFrames(), 2);
    // An odd number of frames on purpose: a two-frame clip that loops would go 1, 2, 1, 2 and be
    // caught on frame 2, while two steps would bring it back to 1.
    rt.runFrames(3);
    EXPECT_EQ(outline->currentFrame(), 1) << "an outline does not play";
    const auto empty = outline->getBounds(outline.get());
    outline->gotoAndStop(2);
    EXPECT_EQ(outline->getBounds(outline.get()), empty) << "filled over the same area";
    // Showing the filled frame does not make an outline done. That state is kept apart from the
    // frame, so code that fills an outline has to set both.
    EXPECT_FALSE(game::ShapeOutline::isDone(*outline));
  }
}

TEST_F(PiecesLibraryTest, BoardsGiveTheirWordsToTheirPlainPiecesOnly) {
  std::set<std::string> plain(game::plainPieceClasses().begin(), game::plainPieceClasses().end());
  for (const auto& b : game::wordGivingBoards()) {
    SCOPED_TRACE(b.className);
    // The board has given its words by the time make() returns; no frame needs to run before they
    // are read.
    const auto board = make(b.className);
    // A board holds one outline for each piece and nothing else, so half its children is the
    // number of pairs: 4 children mean t1, t2, h1 and h2.
    ASSERT_EQ(board->numChildren() % 2, 0);
    for (const auto& g : b.given) {
      const auto piece = board->getChildByName(g.piece);
      ASSERT_NE(piece, nullptr) << g.piece;
      EXPECT_TRUE(plain.contains(piece->className())) << g.piece << " is a plain piece";
      EXPECT_EQ(ShapePiece::wordsOf(*piece), g.words);
    }
    // The others carry words of their own.
    for (int k = 1; k <= board->numChildren() / 2; ++k) {
      const auto piece = board->getChildByName("t" + std::to_string(k));
      ASSERT_NE(piece, nullptr);
      // The loop covers the pieces with given words too, so each piece on the board must end up
      // with two words that have sounds.
      const ShapeWords words = ShapePiece::wordsOf(*piece);
      EXPECT_TRUE(isSound(words.color) && isSound(words.shape)) << piece->name();
      EXPECT_NE(board->getChildByName("h" + std::to_string(k)), nullptr);
    }
  }
}

}  // namespace
}  // namespace puzzle_test
