/*
 * Plays by-kind puzzles with a simulated hand on two fixture boards and checks which outline a
 * piece turns for, which one takes it and when the board ends. Two rules work side by side: while
 * a piece is carried, only a free outline with its two-character key turns it, but at the release
 * a free outline that shares the first character of the key is enough. A right drop raises the
 * count, and the check that moves the puzzle on comes 1000 ms after the last one. The tests settle
 * the pop-in before they touch a piece, as its scale is still changing until then.
 */
#include "puzzle_fixture.h"
#include "runtime/core/event_types.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

// Board 1 at (960, 540). Outlines in boxb, in child order: h1a (turned 20,
// at 510/320), h1b (turned -25, at 810/320), h1a (turned 60, at 1110/320),
// h2a (a square turned 10, at 1410/320). Pieces in boxa: p1a (yellow, at
// scales 0.9/0.7), p1b, p1a (purple) and p2a (a square), 300 px apart on the
// row below.
struct KindPuzzleTest : PuzzleTest {
  // The pieces are picked by child index here, before anything is pressed, because a press moves
  // the piece to the end of boxa. Names would not do: two pieces are called p1a and two outlines
  // h1a.
  void SetUp() override {
    puzzle = start<KindPuzzle>("e_kind");
    pieces = boxChild(*puzzle, 1, "boxa");
    outlines = boxChild(*puzzle, 1, "boxb");
    yellow = at(*pieces, 0);
    green = at(*pieces, 1);
    purple = at(*pieces, 2);
    square = at(*pieces, 3);
    h1a = at(*outlines, 0);
    h1b = at(*outlines, 1);
    h1aTurned60 = at(*outlines, 2);
    h2a = at(*outlines, 3);
  }

  std::shared_ptr<KindPuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> pieces, outlines;
  rt::DisplayObjectPtr yellow, green, purple, square, h1a, h1b, h1aTurned60, h2a;
};

TEST_F(KindPuzzleTest, PiecesPopInToTheirOwnScalesAndHangByHalfTheirCurrentHeight) {
  EXPECT_EQ(puzzle->total(), 4);
  settle();
  EXPECT_DOUBLE_EQ(yellow->scaleX(), 0.9);
  EXPECT_DOUBLE_EQ(yellow->scaleY(), 0.7);

  hand.press(*yellow);
  EXPECT_NEAR(hand.lift(*yellow), yellow->height() / 2, 1e-9);
  // The pressed piece is raised to the last index, so it is drawn over the other pieces.
  EXPECT_EQ(pieces->getChildIndex(yellow.get()), pieces->numChildren() - 1);
  hand.carryOver(*yellow, *h1a);
  // Lets the turn to 20 degrees finish; it changes the height of the piece's bounds and with it
  // the lift that is due.
  rt.advanceBy(600);
  const double turned = yellow->height();
  // The lift is taken anew only when the pointer moves, so a small move is needed to see it.
  rt.move({rt.stage().pointer().x + 5, rt.stage().pointer().y});
  EXPECT_NEAR(hand.lift(*yellow), turned / 2, 1e-9) << "measured again at the move";
}

TEST_F(KindPuzzleTest, APieceTurnsForEachNewCandidateOfItsKeyAndSnapsIntoAnyOutlineOfItsKind) {
  settle();
  hand.press(*yellow);
  hand.carryOver(*yellow, *h1a);
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(yellow->rotation(), 20);
  // The piece already stands at this outline's 20 degrees, and a second visit must not start the
  // turn again.
  hand.carryOver(*yellow, *h1a);
  EXPECT_FALSE(tweens().isTweening(yellow, rt::TweenProp::Rotation)) << "the same candidate turns it once";

  hand.carryOver(*yellow, *h1b);
  EXPECT_FALSE(tweens().isTweening(yellow, rt::TweenProp::Rotation)) << "h1b is not of the key 1a";
  hand.carryOver(*yellow, *h1aTurned60);
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(yellow->rotation(), 60);
  // Only the latest candidate is remembered, so an earlier one counts as new when the piece
  // returns to it.
  hand.carryOver(*yellow, *h1a);
  EXPECT_TRUE(tweens().isTweening(yellow, rt::TweenProp::Rotation)) << "back to the first candidate";
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(yellow->rotation(), 20);

  // Matching reads one character: 1a fits h1b.
  hand.carryOver(*yellow, *h1b);
  hand.release();
  EXPECT_TRUE(done(h1b));
  // Read straight after the release with no time passed, so the rotation is set at once and not by
  // a turn.
  EXPECT_DOUBLE_EQ(yellow->rotation(), -25) << "the snap takes the outline's rotation";
  EXPECT_EQ(puzzle->snapped, Strings{"p1a>h1b"});
}

// Purple meets an outline of its own key that is taken, and the square meets a free one of another
// kind. Neither may count or snap.
TEST_F(KindPuzzleTest, AFilledOutlineTakesNoOtherPieceNorTurnsOneAndAnotherKindFliesHome) {
  settle();
  hand.dropOn(*yellow, *h1aTurned60);
  ASSERT_TRUE(done(h1aTurned60));
  hand.press(*purple);
  hand.carryOver(*purple, *h1aTurned60);
  EXPECT_FALSE(tweens().isTweening(purple, rt::TweenProp::Rotation)) << "a filled candidate is passed over";
  hand.release();
  hand.dropOn(*square, *h1a);
  EXPECT_EQ(puzzle->count(), 1);
  EXPECT_EQ(puzzle->snapped, Strings{"p1a>h1a"});
  settle();
  // The pieces lie 300 apart from -450, so purple's home is 150 and the square's 450.
  EXPECT_DOUBLE_EQ(purple->x(), 150);
  EXPECT_DOUBLE_EQ(purple->y(), 220);
  EXPECT_DOUBLE_EQ(purple->rotation(), 0);
  EXPECT_DOUBLE_EQ(square->x(), 450);
  // After the flight home the piece listens again and can be picked up for another try.
  EXPECT_TRUE(purple->hasEventListener(rt::ev::kMouseDown));
}

TEST_F(KindPuzzleTest, BoardTwoFollowsWhenEveryPieceOfBoxaIsPlaced) {
  settle();
  hand.dropOn(*yellow, *h1a);
  hand.dropOn(*green, *h1b);
  hand.dropOn(*purple, *h1aTurned60);
  EXPECT_EQ(puzzle->bid(), 1);
  // Twice the delay of the check passes with three of the four pieces placed, and the board must
  // not change.
  rt.advanceBy(2000);
  EXPECT_EQ(puzzle->bid(), 1) << "p2a is still to place";
  hand.dropOn(*square, *h2a);
  EXPECT_EQ(puzzle->count(), 4);
  rt.advanceBy(1000);
  EXPECT_EQ(puzzle->bid(), 2);
  EXPECT_TRUE(puzzle->board(2)->visible());
  // The finished board stays in view beside its successor; only the closing of the puzzle hides
  // it, as the last test here shows.
  EXPECT_TRUE(puzzle->board(1)->visible());
}

// One board: h2a (a square at -60), h1x (a circle at 0) and h1y (a circle
// at 60, drawn over h1x), all overlapping; pieces p1a, p1b (circles) and p2a
// (a square). None of the outlines shares a two-character key with a piece.
struct OverlapPuzzleTest : PuzzleTest {
  void SetUp() override {
    puzzle = start<KindPuzzle>("e_overlap");
    pieces = boxChild(*puzzle, 1, "boxa");
    outlines = boxChild(*puzzle, 1, "boxb");
    settle();
  }
  std::shared_ptr<KindPuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> pieces, outlines;
};

TEST_F(OverlapPuzzleTest, TheFreeOutlineOfTheKindEarliestInChildOrderTakesThePiece) {
  const auto p1a = pieces->getChildByName("p1a");
  const auto p1b = pieces->getChildByName("p1b");
  const auto p2a = pieces->getChildByName("p2a");
  const auto h1y = outlines->getChildByName("h1y");
  hand.press(*p1a);
  hand.carryOver(*p1a, *h1y);
  // Makes sure the piece touches every outline, so that child order and not reach decides.
  for (const auto& o : outlines->children()) ASSERT_TRUE(p1a->hitTestObject(*o)) << o->name();
  EXPECT_FALSE(tweens().isTweening(p1a, rt::TweenProp::Rotation)) << "no candidate of key 1a";
  hand.release();
  // Aimed like the first piece, but h1x is taken by now, so the next free circle gets this one.
  // The square passes both circles over for its own kind.
  hand.dropOn(*p1b, *h1y);
  hand.dropOn(*p2a, *h1y);
  EXPECT_EQ(puzzle->snapped, (Strings{"p1a>h1x", "p1b>h1y", "p2a>h2a"}));
}

TEST_F(OverlapPuzzleTest, APuzzleOfOneBoardGoesFromItsLastRightDropToItsClosing) {
  // All three are dropped at the same spot; the order matters, since p1a must fill h1x before p1b
  // comes.
  for (const char* name : {"p1a", "p1b", "p2a"})
    hand.dropOn(*pieces->getChildByName(name), *outlines->getChildByName("h1y"));
  ASSERT_EQ(puzzle->count(), 3);
  rt.advanceBy(1000);
  EXPECT_EQ(puzzle->checks.size(), 1u);
  EXPECT_EQ(puzzle->closings, 1);
  // The board number goes past the only board, and the puzzle closes instead of showing another.
  EXPECT_EQ(puzzle->bid(), 2);
  EXPECT_FALSE(puzzle->board(1)->visible());
}

}  // namespace
}  // namespace puzzle_test
