/*
 * Plays the balloon, car and signpost puzzles, whose pieces go onto outlines of the same number,
 * and checks how each handles a held piece and how it ends. Each fixture starts its puzzle and
 * settles in SetUp, so tests begin with the pieces at rest. A check follows a drop by one second
 * and acts once the board is complete. The balloon and signpost puzzles end a fixed second after
 * the last check and then request an interstitial, while the car puzzle ends with the car's own
 * animation and requests none.
 */
#include "land_fixture.h"

namespace land_test {
namespace {

// An outline that is not a MovieClip has no filled frame to stand on and counts as not filled.
bool filled(const rt::DisplayObject& outline) {
  const auto* mc = dynamic_cast<const rt::MovieClip*>(&outline);
  return mc && mc->currentFrame() == game::ShapeOutline::kFilledFrame;
}

struct BalloonTest : LandTest {
  void SetUp() override {
    puzzle = start<game::LandBalloonPuzzle>("balloonLayer", "e_qiqiu");
    settle();
  }
  std::shared_ptr<game::LandBalloonPuzzle> puzzle;
};

TEST_F(BalloonTest, PiecesPopInToTheirOwnScalesAndHangByHalfTheirLiveHeight) {
  EXPECT_FALSE(puzzle->getChildByName("xmc")->visible());
  EXPECT_FALSE(puzzle->getChildByName("car")->visible());
  const auto t1 = puzzle->board(1)->getChildByName("t1");
  // The two scales differ, so a pop-in that used one value for both axes would fail.
  EXPECT_DOUBLE_EQ(t1->scaleX(), 1.0);
  EXPECT_DOUBLE_EQ(t1->scaleY(), 0.94);
  hand.press(*t1);
  EXPECT_NEAR(hand.lift(*t1), t1->height() / 2, 1e-9);
  // Over its outline it turns; the lift follows the height as it changes.
  hand.carryTo(*t1, centreOf(*puzzle->board(1)->getChildByName("h1")));
  rt.advanceBy(250);
  // The pointer stays where it is, but the move makes the piece take its place again with its
  // present height.
  rt.move(rt.stage().pointer());
  EXPECT_NEAR(hand.lift(*t1), t1->height() / 2, 1e-9);
  hand.release();
}

TEST_F(BalloonTest, TheRabbitCheersAfterEachBoardAndTheEndAsksForAnAdAfterDone) {
  hand.playPairs(*puzzle->board(1));
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "happy_keng");
  // Puts the label back so that the cheer after board two can be told from this one.
  rabbit->gotoAndStop("hold");
  settle();
  hand.playPairs(*puzzle->board(2));
  const std::int64_t lastDrop = rt.now();
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "happy_keng");
  EXPECT_TRUE(puzzle->getChildByName("xmc")->visible());
  EXPECT_TRUE(doneAt.empty());
  bool boardsShownAtDone = false;
  // Samples the board during the dispatch of "done": it is still shown then, though the checks
  // below find it hidden.
  puzzle->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(&boardsShownAtDone, 0),
                           [&](rt::Event&) { boardsShownAtDone = puzzle->board(2)->visible(); });
  rt.advanceBy(1000);
  // Comparing the whole vector also proves that "done" came exactly once.
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{lastDrop + 2000}));
  EXPECT_EQ(ending(), (Strings{"done", "interstitial", "analytics 完成拼气球"}));
  EXPECT_TRUE(boardsShownAtDone);
  for (const char* n : {"box1", "box2", "xmc", "car"}) EXPECT_FALSE(puzzle->getChildByName(n)->visible()) << n;
  EXPECT_TRUE(rabbit->visible());
}

struct CarTest : LandTest {
  void SetUp() override {
    puzzle = start<game::CarPuzzle>("carLayer", "e_car");
    box = puzzle->board(1);
    settle();
  }
  rt::DisplayObjectPtr on(const std::string& n) const { return box->getChildByName(n); }
  std::shared_ptr<game::CarPuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> box;
};

TEST_F(CarTest, APieceHangsByItsOriginIsNotRaisedAndComesUprightToSnapAtZero) {
  const auto t1 = on("t1");
  // A piece that was already upright would make the zero rotations below meaningless.
  ASSERT_NE(t1->rotation(), 0);
  const int index = box->getChildIndex(t1.get());
  hand.press(*t1);
  EXPECT_EQ(rt.stage().pointer(), originOf(*t1));
  EXPECT_EQ(box->getChildIndex(t1.get()), index);
  // Since the piece hangs by its origin, the finger can go straight to the outline with no lift to
  // allow for.
  rt.move(centreOf(*on("h1")));
  rt.advanceBy(600);
  EXPECT_NEAR(t1->rotation(), 0, 1e-9);
  hand.release();
  EXPECT_EQ(puzzle->count(), 1);
  // An exact comparison, unlike the one before the release: the drop sets the rotation to 0 and
  // does not leave a tween's rounding.
  EXPECT_EQ(t1->rotation(), 0);
}

TEST_F(CarTest, TheFirstCheckThatFindsTheBoardCompleteDrivesOffOnce) {
  // Three of four pairs, dropped in the same instant, each with a check due a second later. Taking
  // that instant as 0, the fourth drop comes at 400, and the check at 1000 finds the board
  // complete. Unlike in the magic hat, a later drop does not cancel an earlier check.
  for (int k = 1; k <= 3; ++k) hand.dropOn(*on("t" + std::to_string(k)), *on("h" + std::to_string(k)));
  const std::int64_t first = rt.now();
  rt.advanceBy(400);
  hand.dropOn(*on("t4"), *on("h4"));
  ASSERT_EQ(puzzle->count(), puzzle->total());
  rt.advanceBy(599);
  EXPECT_TRUE(box->visible());
  rt.advanceBy(1);
  EXPECT_FALSE(box->visible());
  EXPECT_TRUE(puzzle->isdone());
  EXPECT_EQ(rabbit->currentLabel(), "car");
  const auto car = rabbit->child<rt::MovieClip>("carMov");
  ASSERT_TRUE(car);
  EXPECT_EQ(car->currentFrame(), game::CarPuzzle::kCarFrame);
  EXPECT_TRUE(car->isPlaying());
  EXPECT_EQ(world->calls, (Strings{"setCamera(0.8) @" + std::to_string(first + 1000)}));

  std::int64_t overAt = -1;
  // Records when the car's animation reports its end, to be compared with the time of "done"; -1
  // stands for never.
  car->addEventListener("over", rt::ListenerKey::of(&overAt, 0), [&](rt::Event&) { overAt = rt.now(); });
  rt.advanceBy(1100);  // the last drop's own check comes and does nothing
  EXPECT_DOUBLE_EQ(rabbit->scaleX(), 0.7);
  EXPECT_DOUBLE_EQ(rabbit->scaleY(), 0.7);
  EXPECT_EQ(world->calls.size(), 1u);
  rt.advanceBy(10000);
  ASSERT_GT(overAt, 0);
  // "done" falls on the very millisecond of "over", so the end hangs on the animation and not on a
  // delay.
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{overAt}));
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成拼小车"}));
  EXPECT_TRUE(rabbit->visible());
  EXPECT_EQ(rabbit->currentLabel(), "car");
  EXPECT_DOUBLE_EQ(rabbit->scaleX(), 0.7);
}

struct SignpostTest : LandTest {
  void SetUp() override {
    puzzle = start<game::LandSignpostPuzzle>("signLayer", "e_keng3");
    settle();
  }
  std::shared_ptr<game::LandSignpostPuzzle> puzzle;
};

TEST_F(SignpostTest, PiecesAreNotRaisedAndTheBoardsPlainPieceSaysTheWordsItWasGiven) {
  const auto box1 = puzzle->board(1);
  const auto t2 = box1->getChildByName("t2");
  const int index = box1->getChildIndex(t2.get());
  hand.press(*t2);
  EXPECT_EQ(box1->getChildIndex(t2.get()), index);
  hand.carryTo(*t2, centreOf(*box1->getChildByName("h2")));
  hand.release();
  // Long enough for both words, color first and then shape, to be spoken.
  rt.advanceBy(5000);
  EXPECT_EQ(played("man"), (Strings{"brown", "rectangle"}));
}

TEST_F(SignpostTest, TheClosingKeepsBoardOneFilledHidesBoardTwoAndEndsASecondLater) {
  const auto mv = puzzle->child<rt::MovieClip>("doneMov");
  EXPECT_FALSE(mv->visible());
  EXPECT_FALSE(mv->isPlaying());
  hand.playPairs(*puzzle->board(1));
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "happy_keng");
  rabbit->gotoAndStop("hold");
  settle();
  hand.playPairs(*puzzle->board(2));
  const std::int64_t lastDrop = rt.now();
  rt.advanceBy(1000);
  EXPECT_TRUE(mv->visible());
  EXPECT_TRUE(mv->isPlaying());
  EXPECT_EQ(rabbit->currentLabel(), "happy_keng");
  const auto box1 = puzzle->board(1);
  EXPECT_TRUE(box1->visible());
  // Board one's outlines must keep their filled frame through the whole of board two, because the
  // closing shows them again.
  for (const char* h : {"h1", "h2"}) EXPECT_TRUE(filled(*box1->getChildByName(h))) << h;
  EXPECT_FALSE(puzzle->board(2)->visible());
  rt.advanceBy(1000);
  // The end is timed from the last drop: one second to the check that starts doneMov, and one more
  // to "done".
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{lastDrop + 2000}));
  EXPECT_TRUE(mv->isPlaying()) << "the end does not wait for the animation";
  EXPECT_EQ(ending(), (Strings{"done", "interstitial", "analytics 完成指路牌"}));
  EXPECT_TRUE(rabbit->visible());
}

}  // namespace
}  // namespace land_test
