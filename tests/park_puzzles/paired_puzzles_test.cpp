/*
 * Plays five paired puzzles on a simulated clock and checks how they close, plus how far a pressed
 * piece is lifted. The train zooms the camera and leaves as a label of the rabbit, two puzzles
 * follow the start and over cues of doneMov, and two end on a fixed delay. A board is played after
 * settle(), and the puzzle reacts 1000 ms after its last drop. The table-driven tests run several
 * puzzles in one fixture, so the shared doneAt, lines and rabbit are reset before each case.
 */
#include <functional>

#include "park_fixture.h"

namespace park_test {
namespace {

// Accepts either cheer, as the tests do not fix which of the two a closing shows.
bool happy23(const std::string& label) { return label == "happy2" || label == "happy3"; }

TEST_F(ParkTest, TheTrainZoomsOutCheersASecondThenLeavesWithTheRabbitAboard) {
  auto puzzle = start<game::TrainPuzzle>("trainLayer", "e_train");
  settle();
  const auto train = puzzle->getChildByName("train");
  EXPECT_TRUE(train->visible());
  hand.playPairs(*puzzle->board(1));
  // The zoom is due 1000 ms after this moment: with a last drop at 5000, the world's single entry
  // must read "setCamera(0.7) @6000".
  const std::int64_t lastDrop = rt.now();
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  EXPECT_EQ(world->calls, (Strings{"setCamera(0.7) @" + std::to_string(lastDrop + 1000)}));
  // The cheer lasts 1000 ms. At 999 the rabbit is still on happy1 with train and board in view;
  // the next millisecond swaps them for the train label.
  rt.advanceBy(999);
  EXPECT_EQ(rabbit->currentLabel(), "happy1");
  EXPECT_TRUE(train->visible());
  EXPECT_TRUE(puzzle->board(1)->visible());
  rt.advanceBy(1);
  EXPECT_EQ(rabbit->currentLabel(), "train");
  EXPECT_FALSE(train->visible());
  EXPECT_FALSE(puzzle->board(1)->visible());

  // This ending is timed by mv inside the rabbit, not by a doneMov in the puzzle.
  const auto mv = rabbit->child<rt::MovieClip>("mv");
  ASSERT_TRUE(mv);
  std::int64_t overAt = -1;
  mv->addEventListener("over", rt::ListenerKey::of(&overAt, 0), [&](rt::Event&) { overAt = rt.now(); });
  EXPECT_TRUE(doneAt.empty());
  rt.advanceBy(10000);
  ASSERT_GT(overAt, 0);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{overAt}));
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成游乐场-装火车"}));
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(rabbit->currentLabel(), "train");
  // Still the single zoom: the camera was not moved again while the train left.
  EXPECT_EQ(world->calls.size(), 1u);
}

// The closings that wait for the animation's cues.
struct CuedCase {
  std::string name;
  // start() is a template, so the lambda fixes the concrete puzzle type and returns it as the
  // common base. It reaches the fixture through a ParkTest&, which works only because start() is
  // public there.
  std::function<std::shared_ptr<game::DoneMovPuzzle>(ParkTest&)> make;
  // Whether the rabbit is back in view when done fires: true for the ice cream, false for the
  // tent, which leaves it hidden.
  bool rabbitAtDone;
  std::string analytics;
};

TEST_F(ParkTest, CuedClosingsHideTheRabbitAtStartAndEndOnOver) {
  const std::vector<CuedCase> cases = {
      {"ice cream", [](ParkTest& t) { return t.start<game::IceCreamPuzzleA>("iceLayer", "e_icecream"); }, true,
       "完成游乐场-冰激凌"},
      {"circus tent", [](ParkTest& t) { return t.start<game::CircusTentPuzzle>("tentLayer", "e_tuan"); }, false,
       "完成游乐场-马戏团搭建篷子"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without these resets the second case would find two times in doneAt and two pairs in
    // ending(), and would depend on how the first one left the rabbit.
    doneAt.clear();
    lines.clear();
    rabbit->setVisible(true);
    rabbit->gotoAndStop("hold");
    const auto puzzle = c.make(*this);
    const auto mv = puzzle->child<rt::MovieClip>("doneMov");
    ASSERT_TRUE(mv);
    EXPECT_FALSE(mv->visible());
    EXPECT_FALSE(mv->isPlaying());
    settle();
    playAllButLast(*puzzle);
    const int last = puzzle->boxCount();
    // The boards before stay shown, their outlines filled.
    for (int n = 1; n < last; ++n) {
      EXPECT_TRUE(puzzle->board(n)->visible()) << n;
      EXPECT_TRUE(filled(*puzzle->board(n)->getChildByName("h1"))) << n;
    }
    hand.playPairs(*puzzle->board(last));
    rt.advanceBy(1000);
    EXPECT_TRUE(happy23(rabbit->currentLabel())) << rabbit->currentLabel();
    for (int n = 1; n <= last; ++n) EXPECT_FALSE(puzzle->board(n)->visible()) << n;
    EXPECT_TRUE(mv->visible());
    EXPECT_TRUE(mv->isPlaying());
    // The rabbit outlasts the boards: the start cue hides it, not the appearance of doneMov.
    EXPECT_TRUE(rabbit->visible());

    bool sawStart = false;
    // The loop steps by 1 ms so that it stops at the start cue, before over can come; one large
    // step could run past both. The clock limit ends it if the cue never arrives, and the
    // assertion then fails the case.
    mv->addEventListener("start", rt::ListenerKey::of(&sawStart, 0), [&](rt::Event&) { sawStart = true; });
    while (!sawStart && rt.now() < 100000) rt.advanceBy(1);
    ASSERT_TRUE(sawStart);
    rt.advanceBy(1);
    EXPECT_FALSE(rabbit->visible());
    EXPECT_TRUE(doneAt.empty());
    std::int64_t overAt = -1;
    mv->addEventListener("over", rt::ListenerKey::of(&overAt, 0), [&](rt::Event&) { overAt = rt.now(); });
    rt.advanceBy(10000);
    ASSERT_GT(overAt, 0);
    EXPECT_EQ(doneAt, (std::vector<std::int64_t>{overAt}));
    EXPECT_EQ(rabbitShownAtDone, c.rabbitAtDone);
    EXPECT_EQ(rabbit->visible(), c.rabbitAtDone);
    EXPECT_EQ(ending(), (Strings{"done", "analytics " + c.analytics}));
    EXPECT_TRUE(world->calls.empty());
  }
}

// The closings on a timer: the animation plays on, the rabbit stays.
TEST_F(ParkTest, TimedClosingsEndOnTheirTimerWhateverTheAnimationDoes) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<game::DoneMovPuzzle>(ParkTest&)> make;
    // Counted from the moment the closing begins, which is 1000 ms after the last drop, not from
    // the drop itself.
    int delayMs;
    std::string analytics;
  };
  const std::vector<Case> cases = {
      {"signpost", [](ParkTest& t) { return t.start<game::ParkSignpostPuzzle>("signLayer", "e_paizi"); },
       game::ParkSignpostPuzzle::kEndDelayMs, "完成游乐场-指路牌"},
      {"windmill", [](ParkTest& t) { return t.start<game::WindmillPuzzle>("windLayer", "e_fengche"); },
       game::WindmillPuzzle::kEndDelayMs, "完成游乐场-风车"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doneAt.clear();
    lines.clear();
    rabbit->gotoAndStop("hold");
    const auto puzzle = c.make(*this);
    const auto mv = puzzle->child<rt::MovieClip>("doneMov");
    settle();
    playAllButLast(*puzzle);
    EXPECT_TRUE(puzzle->board(1)->visible());
    hand.playPairs(*puzzle->board(puzzle->boxCount()));
    rt.advanceBy(1000);
    const std::int64_t closingAt = rt.now();
    EXPECT_TRUE(happy23(rabbit->currentLabel())) << rabbit->currentLabel();
    for (int n = 1; n <= puzzle->boxCount(); ++n) EXPECT_FALSE(puzzle->board(n)->visible()) << n;
    EXPECT_TRUE(mv->visible());
    EXPECT_TRUE(mv->isPlaying());
    // Brackets the timer: doneAt must be empty at closingAt + delayMs - 1 and hold its entry one
    // millisecond later.
    rt.advanceBy(c.delayMs - 1);
    EXPECT_TRUE(doneAt.empty());
    EXPECT_TRUE(rabbit->visible());
    rt.advanceBy(1);
    EXPECT_EQ(doneAt, (std::vector<std::int64_t>{closingAt + c.delayMs}));
    EXPECT_TRUE(rabbitShownAtDone);
    EXPECT_TRUE(mv->visible());
    EXPECT_TRUE(mv->isPlaying()) << "the end does not wait for the animation";
    EXPECT_EQ(ending(), (Strings{"done", "analytics " + c.analytics}));
    // Runs far past the timer, so that a second done, for instance one set off by doneMov, would
    // raise the size to 2.
    rt.advanceBy(10000);
    EXPECT_EQ(doneAt.size(), 1u);
  }
}

// The tent's lift is taken from the piece's first part when the board shows;
// the others measure the whole piece at the press.
TEST_F(ParkTest, OnlyTheTentsLiftIgnoresThePiecesScaleAndTurnAtThePress) {
  const auto tent = start<game::CircusTentPuzzle>("tentLayer", "e_tuan");
  settle();
  const auto t1 = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(tent->board(1)->getChildByName("t1"));
  const double partHalf = t1->getChildAt(0)->height() / 2;
  // Guards the test itself: if the first part were as tall as the whole piece, both ways of
  // measuring would give the same lift and the checks below would prove nothing.
  ASSERT_NE(partHalf, t1->height() / 2);
  // Changed after the board has shown but before the press, so a lift measured at the press would
  // differ from partHalf.
  t1->setScale(1.4);
  t1->setRotation(50);
  hand.press(*t1);
  EXPECT_NEAR(hand.lift(*t1), partHalf, 1e-9);
  rt.move({100, 900});
  EXPECT_NEAR(hand.lift(*t1), partHalf, 1e-9);
  hand.release();
  settle();

  const auto ice = start<game::IceCreamPuzzleA>("iceLayer", "e_icecream");
  settle();
  const auto p = ice->board(1)->getChildByName("t1");
  p->setScale(1.4);
  p->setRotation(50);
  // Read after scaling and turning, because this puzzle must use the height the piece has when it
  // is pressed.
  const double atPress = p->height() / 2;
  hand.press(*p);
  EXPECT_NEAR(hand.lift(*p), atPress, 1e-9);
  hand.release();
}

}  // namespace
}  // namespace park_test
