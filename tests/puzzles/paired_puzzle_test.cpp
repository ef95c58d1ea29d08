/*
 * Plays the paired puzzle through a simulated hand and clock, then checks positions, tweens,
 * frames and trace lines. SetUp starts the puzzle and looks up the pieces and outlines of board 1.
 * A test lets the pop-in end, presses, carries and drops pieces, and advances the clock to see
 * what follows. Many checks hold for one exact moment, so the place of each advanceBy() or
 * settle() among them matters.
 */
#include <cmath>

#include "puzzle_fixture.h"
#include "runtime/core/event_types.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

// Board 1 at (480, 540): outlines h1 (circle, at 280/340) and h2 (square
// turned 30, at 680/340), pieces t1 (red circle, at 680/740) and t2 (blue
// square at scales 0.8/0.6, turned -10, at 280/740). Board 2 is the two-pair
// board whose plain t2 gets "brown", "rectangle" from the board.
struct PairedPuzzleTest : PuzzleTest {
  // Leaves the clock at the start of the pop-in, when the pieces still have scale 0. A test that
  // handles a piece has to let the pop-in end first, through settle() or finishBoardOne().
  void SetUp() override {
    puzzle = start<PairedPuzzle>("e_paired");
    box1 = puzzle->board(1);
    h1 = box1->getChildByName("h1");
    h2 = box1->getChildByName("h2");
    t1 = box1->getChildByName("t1");
    t2 = box1->getChildByName("t2");
  }
  // Both pieces of board 1 into their outlines; returns the time of the last drop.
  std::int64_t finishBoardOne() {
    // The pieces must have popped in before they are dropped. The clock is not advanced after the
    // second drop, so a caller's next advanceBy() counts from it.
    settle();
    hand.dropOn(*t1, *h1);
    hand.dropOn(*t2, *h2);
    EXPECT_EQ(puzzle->count(), 2);
    return rt.now();
  }

  std::shared_ptr<PairedPuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> box1;
  rt::DisplayObjectPtr h1, h2, t1, t2;
};

TEST_F(PairedPuzzleTest, TheFirstBoardPopsInWithEachPieceHomeTakenAndScaledToItsHorizontalScale) {
  EXPECT_EQ(puzzle->world(), world.get());
  EXPECT_TRUE(box1->visible());
  EXPECT_FALSE(puzzle->board(2)->visible());
  EXPECT_EQ(puzzle->total(), 2);
  EXPECT_EQ(puzzle->count(), 0);
  EXPECT_EQ(t2->scaleX(), 0);
  EXPECT_EQ(t2->scaleY(), 0);
  // Home is kept in board units: 280 - 480 = -200 across and 740 - 540 = 200 down.
  EXPECT_EQ(t2->propNumber("px"), -200);
  EXPECT_EQ(t2->propNumber("py"), 200);
  EXPECT_EQ(t2->propNumber("initRotation"), -10);
  EXPECT_EQ(clip(h2).currentFrame(), 1);
  settle();
  EXPECT_DOUBLE_EQ(t2->scaleX(), 0.8);
  EXPECT_DOUBLE_EQ(t2->scaleY(), 0.8) << "both axes to the horizontal scale";
  EXPECT_DOUBLE_EQ(t1->scaleY(), 1);
}

TEST_F(PairedPuzzleTest, APressLiftsThePieceByHalfItsHeightAtThePressAndRaisesIt) {
  settle();
  const double heightAtPress = t1->height();
  hand.press(*t1);
  EXPECT_NEAR(hand.lift(*t1), heightAtPress / 2, 1e-9);
  // The last child index is drawn over all the others.
  EXPECT_EQ(box1->getChildIndex(t1.get()), box1->numChildren() - 1) << "on top of its siblings";
  EXPECT_EQ(t1->x(), box1->mouseX()) << "its origin under the finger";

  // The lift stays what the press measured, also once the piece has turned.
  hand.release();
  settle();
  // Taken at rotation -10, before the press. The turn to 30 makes the bounding box of a square
  // taller, from about 1.16 to 1.37 times its side, so a lift measured anew would differ from
  // before / 2.
  const double before = t2->height();
  hand.press(*t2);
  hand.carryOver(*t2, *h2);
  rt.advanceBy(600);
  // A small move after the turn makes the piece follow the pointer once more, which is when a
  // recomputed lift would show.
  rt.move({rt.stage().pointer().x + 5, rt.stage().pointer().y});
  EXPECT_NE(t2->height(), before);
  EXPECT_NEAR(hand.lift(*t2), before / 2, 1e-9);
}

TEST_F(PairedPuzzleTest, APieceTurnsToItsOutlineOncePerDragAndAWrongDropSendsItHomeToTurnAgain) {
  settle();
  hand.press(*t2);
  hand.carryOver(*t2, *h2);
  EXPECT_TRUE(tweens().isTweening(t2, rt::TweenProp::Rotation));
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(t2->rotation(), 30);

  // This point is clear of both outlines, so the piece leaves h2 and meets it a second time within
  // the same drag.
  hand.carryTo(*t2, {960, 740});
  hand.carryOver(*t2, *h2);
  // The rotation is 30 by now and would stay 30 through a second turn, so the test looks for the
  // tween and not for the angle.
  EXPECT_FALSE(tweens().isTweening(t2, rt::TweenProp::Rotation)) << "once per drag";
  hand.carryTo(*t2, {960, 740});
  hand.release();
  EXPECT_FALSE(done(h2));
  settle();
  EXPECT_DOUBLE_EQ(t2->x(), -200);
  EXPECT_DOUBLE_EQ(t2->y(), 200);
  EXPECT_DOUBLE_EQ(t2->rotation(), -10) << "back to initRotation";
  EXPECT_TRUE(t2->hasEventListener(rt::ev::kMouseDown)) << "still armed";

  hand.press(*t2);
  hand.carryOver(*t2, *h2);
  EXPECT_TRUE(tweens().isTweening(t2, rt::TweenProp::Rotation)) << "a new drag turns again";
}

TEST_F(PairedPuzzleTest, APieceCaughtOnItsFlightHomeStaysUnderTheFinger) {
  settle();
  hand.press(*t1);
  hand.carryTo(*t1, {960, 300});
  hand.release();
  // The flight home takes 500 ms, so the piece is caught with about 400 ms of it left.
  rt.advanceBy(100);
  hand.press(*t1);
  hand.carryTo(*t1, {1000, 300});
  // Longer than the rest of the flight: a tween that survived the press would have pulled the
  // piece back to (680, 740) by now.
  rt.advanceBy(600);
  EXPECT_EQ(originOf(*t1), (rt::Point{1000, 300}));
}

TEST_F(PairedPuzzleTest, APieceDroppedOnAnotherPiecesFreeOutlineFliesHome) {
  settle();
  // h2 is empty but belongs to t2, so being free is not enough for a snap. Home for t1 is (680 -
  // 480, 740 - 540) = (200, 200).
  hand.dropOn(*t1, *h2);
  EXPECT_FALSE(done(h2));
  EXPECT_EQ(puzzle->count(), 0);
  settle();
  EXPECT_DOUBLE_EQ(t1->x(), 200);
  EXPECT_DOUBLE_EQ(t1->y(), 200);
}

TEST_F(PairedPuzzleTest, ARightDropNeedsOnlyTheBoundingRectanglesToOverlap) {
  settle();
  hand.press(*t1);
  // Corner to corner, 3 px into each other: the two circles are far apart.
  const rt::Rect outline = h1->stageBounds();
  const rt::Rect piece = t1->stageBounds();
  // Puts the piece's left and top edges 3 px inside the outline's right and bottom edges. With
  // circles of radius 75 the centres are 147 px apart on each axis, about 208 px in a straight
  // line, which passes the 200 px asserted below.
  hand.carryTo(*t1, {outline.right() + piece.width / 2 - 3, outline.bottom() + piece.height / 2 - 3});
  ASSERT_TRUE(t1->hitTestObject(*h1));
  const rt::Point a = originOf(*t1), b = originOf(*h1);
  ASSERT_GT(std::hypot(a.x - b.x, a.y - b.y), 75 + 75 + 50);
  hand.release();
  EXPECT_TRUE(done(h1));
  EXPECT_EQ(puzzle->count(), 1);
}

TEST_F(PairedPuzzleTest, TheSnapDisarmsFillsTurnsFliesChimesAndReadsInThatOrder) {
  settle();
  hand.press(*t2);
  hand.carryOver(*t2, *h2);
  rt.advanceBy(200);  // the turn is under way
  ASSERT_TRUE(tweens().isTweening(t2, rt::TweenProp::Rotation));
  // Mark and time are taken before the release, so that the sounds it starts fall after the mark
  // and can be compared with the moment of the drop.
  const std::size_t mark = lines.size();
  const std::int64_t dropAt = rt.now();
  hand.release();

  // From here to the advanceBy() below no time passes, so these checks show what the release does
  // at once: the piece is disarmed, the outline filled, the rotation set and the snap counted.
  EXPECT_FALSE(t2->hasEventListener(rt::ev::kMouseDown));
  EXPECT_FALSE(t2->mouseEnabled());
  EXPECT_FALSE(dynamic_cast<rt::DisplayObjectContainer&>(*t2).mouseChildren());
  EXPECT_TRUE(done(h2));
  EXPECT_EQ(clip(h2).currentFrame(), 2);
  EXPECT_DOUBLE_EQ(t2->rotation(), 30);
  EXPECT_FALSE(tweens().isTweening(t2, rt::TweenProp::Rotation)) << "the turn was stopped";
  EXPECT_EQ(puzzle->count(), 1);
  EXPECT_EQ(puzzle->snapped, Strings{"t2>h2"});
  // Measured with the snap rotation set.
  const rt::Point from = t2->getBounds(box1.get()).center();
  const rt::Point to = h2->getBounds(box1.get()).center();
  // The flight brings the centres of the two bounding boxes together, not the origins. The target
  // is therefore the piece's present position plus the distance between the centres.
  const rt::Point end{t2->x() + to.x - from.x, t2->y() + to.y - from.y};

  rt.advanceBy(600);
  EXPECT_NEAR(t2->x(), end.x, 1e-9);
  EXPECT_NEAR(t2->y(), end.y, 1e-9);
  EXPECT_DOUBLE_EQ(t2->scaleX(), 1.5);
  EXPECT_DOUBLE_EQ(t2->scaleY(), 1.5);
  EXPECT_DOUBLE_EQ(t2->alpha(), 0);
  EXPECT_DOUBLE_EQ(t2->rotation(), 30);

  const Strings games = sounds("games", mark);
  ASSERT_FALSE(games.empty());
  EXPECT_EQ(games.front(), "play done1 @" + std::to_string(dropAt));
  const Strings voice = sounds("man", mark);
  ASSERT_FALSE(voice.empty());
  // A line reads "play blue @TIME", so the digits after the '@' are the time in milliseconds.
  const std::int64_t readAt = std::stoll(voice.front().substr(voice.front().find('@') + 1));
  EXPECT_EQ(voice.front().substr(0, voice.front().find('@')), "play blue ");
  EXPECT_GE(readAt, dropAt + 300);
  EXPECT_LT(readAt, dropAt + 300 + 42) << "on the first frame 0.3 s on";
}

TEST_F(PairedPuzzleTest, TheNextBoardPopsIn1000msAfterTheLastRightDropWithTheEarlierBoardLeftShown) {
  finishBoardOne();
  // Stopping at 999 ms and then adding 1 pins the delay to exactly 1000 ms after the last drop.
  rt.advanceBy(999);
  EXPECT_EQ(puzzle->bid(), 1);
  EXPECT_FALSE(puzzle->board(2)->visible());
  rt.advanceBy(1);
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  EXPECT_EQ(puzzle->bid(), 2);
  EXPECT_TRUE(puzzle->board(2)->visible());
  EXPECT_EQ(puzzle->board(2)->getChildByName("t1")->scaleX(), 0) << "popping in";
  EXPECT_TRUE(box1->visible());
  EXPECT_EQ(clip(h1).currentFrame(), 2);
}

TEST_F(PairedPuzzleTest, ThePlainPieceOfTheSecondBoardSaysTheWordsItsBoardGaveIt) {
  finishBoardOne();
  // 1000 ms until board 2 appears, then 600 ms for its pieces to pop in.
  rt.advanceBy(1000 + 600);
  const auto box2 = puzzle->board(2);
  const std::size_t mark = lines.size();
  hand.dropOn(*box2->getChildByName("t2"), *box2->getChildByName("h2"));
  rt.advanceBy(3000);
  const Strings voice = sounds("man", mark);
  // Each word gives a play line and an end line, so the colour starts at index 0 and the shape at
  // index 2.
  ASSERT_EQ(voice.size(), 4u);
  EXPECT_EQ(voice[0].substr(0, 11), "play brown ");
  EXPECT_EQ(voice[2].substr(0, 15), "play rectangle ");
}

TEST_F(PairedPuzzleTest, AfterTheLastBoardTheClosingRunsAndDoneComesBeforeTheAnalyticsName) {
  // Writes a line into the same trace as the log, so the order of the two can be read from one
  // list.
  puzzle->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 0), [this](rt::Event&) { note("done"); });
  finishBoardOne();
  rt.advanceBy(1000 + 600);
  const auto box2 = puzzle->board(2);
  hand.dropOn(*box2->getChildByName("t1"), *box2->getChildByName("h1"));
  hand.dropOn(*box2->getChildByName("t2"), *box2->getChildByName("h2"));
  // The last board is followed by the closing after the same 1000 ms that separate two boards.
  rt.advanceBy(1000);
  EXPECT_EQ(puzzle->closings, 1);
  EXPECT_FALSE(box1->visible());
  EXPECT_TRUE(rabbit->currentLabel() == "happy2" || rabbit->currentLabel() == "happy3") << rabbit->currentLabel();
  // Marked after the closing has begun; its own 1000 ms timer, which sends "done", is still to
  // run.
  const std::size_t mark = lines.size();
  rt.advanceBy(1000);
  Strings order;
  for (const std::string& l : traced({"note", "log"}, mark)) {
    if (l.starts_with("note done")) order.push_back("done");
    if (l.find("dropped fixture paired") != std::string::npos) order.push_back("analytics");
  }
  EXPECT_EQ(order, (Strings{"done", "analytics"}));
  // Time enough for a stray timer to run the closing a second time.
  rt.advanceBy(5000);
  EXPECT_EQ(puzzle->closings, 1);
}

}  // namespace
}  // namespace puzzle_test
