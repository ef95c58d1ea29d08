/*
 * Checks how three park puzzles start, move from board to board and hand over to their closing
 * animation doneMov, on a simulated clock. A test starts a puzzle, plays a board's pieces,
 * advances the time to the moment a change is due and reads the rabbit, the boards and doneMov.
 * The end is checked by comparing the time of done with the time doneMov reported its over cue.
 * Listeners for a cue must be set before the clock passes it, or the recorded time stays at -1.
 */
#include "park_kind_fixture.h"

namespace park_kind_test {
namespace {

TEST_F(ParkKindTest, TheBalloonSetsItsSiblingsPlayingAsItsBoardPopsIn) {
  const auto m1 = layer->child<rt::MovieClip>("m1");
  // Read before the start, as the reference for whether starting the puzzle makes m1 jump to
  // another frame.
  const int from = m1->currentFrame();
  auto puzzle = start<game::ParkBalloonPuzzle>("e_qiqiu");
  EXPECT_TRUE(puzzle->board(1)->visible()) << "no opening delay";
  for (const char* m : {"m1", "m2", "m3"}) EXPECT_TRUE(layer->child<rt::MovieClip>(m)->isPlaying()) << m;
  EXPECT_EQ(m1->currentFrame(), from) << "plays on from where it stands";
  const auto mov = puzzle->child<rt::MovieClip>("doneMov");
  EXPECT_FALSE(mov->visible());
  EXPECT_FALSE(mov->isPlaying());
}

TEST_F(ParkKindTest, TheBalloonHidesTheRabbitAtOnceAndShowsItAgainAtDone) {
  auto puzzle = start<game::ParkBalloonPuzzle>("e_qiqiu");
  const auto mov = puzzle->child<rt::MovieClip>("doneMov");
  settle();
  hand.playKinds(*puzzle->board(1));
  // 999 ms and then 1 ms pin the change to exactly 1000 ms after the board is played; a puzzle
  // that closed early would fail the first pair of checks.
  rt.advanceBy(999);
  EXPECT_TRUE(rabbit->visible());
  EXPECT_FALSE(mov->visible());
  rt.advanceBy(1);
  EXPECT_FALSE(rabbit->visible()) << "without waiting for a cue";
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  EXPECT_FALSE(puzzle->board(1)->visible());
  EXPECT_TRUE(mov->visible());
  EXPECT_TRUE(mov->isPlaying());
  std::int64_t over = -1;
  firstReport(*mov, "over", over);
  rt.advanceBy(5000);
  ASSERT_GT(over, 0);
  // Comparing the whole list proves two things at once: done came a single time, and in the same
  // millisecond as the over cue.
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over}));
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  EXPECT_FALSE(puzzle->visible()) << "closing animation included";
  EXPECT_EQ(puzzle->parent(), layer.get()) << "stays in its layer";
  EXPECT_EQ(logged("完成游乐场-热气球"), 1);
  EXPECT_TRUE(world->calls.empty());
}

TEST_F(ParkKindTest, TheIceCreamKeepsBoardOneFilledUnderBoardTwoThenHandsTheRabbitToItsAnimation) {
  auto puzzle = start<game::IceCreamPuzzleB>("e_picture");
  const auto mov = puzzle->child<rt::MovieClip>("doneMov");
  const auto jiao = puzzle->getChildByName("jiao");
  playBoards(*puzzle, 1);
  EXPECT_EQ(rabbit->currentLabel(), "happy1") << "after every board";
  const auto first = puzzle->board(1);
  EXPECT_TRUE(first->visible());
  EXPECT_TRUE(puzzle->board(2)->visible());
  // The finished board stays in view below board 2, so its outlines must still read as done while
  // the next board is open.
  for (const auto& o : first->child<rt::DisplayObjectContainer>("boxb")->children())
    EXPECT_TRUE(game::ShapeOutline::isDone(*o)) << o->name();
  EXPECT_TRUE(jiao->visible());

  std::int64_t startAt = -1, over = -1;
  firstReport(*mov, "start", startAt);
  firstReport(*mov, "over", over);
  settle();
  hand.playKinds(*puzzle->board(2));
  rt.advanceBy(1000);
  // Both labels pass because the test does not fix which one is chosen; happy1, left over from
  // board 1, would fail.
  EXPECT_TRUE(rabbit->currentLabel() == "happy2" || rabbit->currentLabel() == "happy3") << rabbit->currentLabel();
  EXPECT_FALSE(jiao->visible());
  EXPECT_FALSE(puzzle->board(1)->visible());
  EXPECT_FALSE(puzzle->board(2)->visible());
  EXPECT_TRUE(mov->visible());
  EXPECT_TRUE(mov->isPlaying());
  EXPECT_TRUE(rabbit->visible()) << "until the animation's own rabbit takes over";
  rt.advanceBy(3000);
  ASSERT_GT(startAt, 0);
  EXPECT_FALSE(rabbit->visible());
  rt.advanceBy(20000);
  ASSERT_GT(startAt, 0);
  ASSERT_GT(over, startAt);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over}));
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_FALSE(puzzle->visible());
  EXPECT_EQ(logged("完成游乐场-冰激凌"), 1);
  EXPECT_TRUE(world->calls.empty());
}

TEST_F(ParkKindTest, TheCartKeepsHappy1HidesTheRabbitFromStartAndStaysShownAtTheEnd) {
  auto puzzle = start<game::CottonCandyCartPuzzle>("e_che");
  const auto mov = puzzle->child<rt::MovieClip>("doneMov");
  std::int64_t startAt = -1, over = -1;
  firstReport(*mov, "start", startAt);
  firstReport(*mov, "over", over);
  // Board b + 1 opens while the earlier ones stay: b = 1 checks boards 1 and 2, b = 2 checks
  // boards 1 to 3. Board 3 is played outside the loop because finishing it hides all three.
  for (int b = 1; b <= 2; ++b) {
    settle();
    hand.playKinds(*puzzle->board(b));
    rt.advanceBy(1000);
    for (int earlier = 1; earlier <= b + 1; ++earlier) EXPECT_TRUE(puzzle->board(earlier)->visible());
  }
  settle();
  hand.playKinds(*puzzle->board(3));
  rt.advanceBy(1000);
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(puzzle->board(b)->visible()) << b;
  EXPECT_TRUE(mov->isPlaying());
  EXPECT_TRUE(rabbit->visible());
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  // Sampled after the start cue but before the end.
  rt.advanceBy(1500);
  ASSERT_GT(startAt, 0);
  EXPECT_FALSE(rabbit->visible());
  EXPECT_TRUE(doneAt.empty());
  rt.advanceBy(20000);
  ASSERT_GT(over, startAt);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over}));
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  // Unlike the balloon and the ice cream, the cart stays in view after done, with doneMov resting
  // on its last frame.
  EXPECT_TRUE(puzzle->visible());
  EXPECT_TRUE(mov->visible());
  EXPECT_EQ(mov->currentFrame(), mov->totalFrames()) << "where it stopped";
  EXPECT_EQ(logged("完成游乐场-棉花糖车"), 1);
}

}  // namespace
}  // namespace park_kind_test
