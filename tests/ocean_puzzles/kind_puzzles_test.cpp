/*
 * Plays the submarine, seaweed and shipwreck puzzles from their opening to "done" and checks what
 * is shown at each step and when. The fixture starts one puzzle in its layer, the hand plays whole
 * boards, and the runtime's clock is moved by set amounts, so times can be compared exactly. The
 * puzzles differ mainly in what ends them: an animation's "over", a fixed delay, or a delay
 * counted from "over". Pieces need the settle time after a board opens before the hand takes them.
 */
#include "ocean_fixture.h"

namespace ocean_test {
namespace {

// `at` becomes the time of the first `type` on `on`.
void firstReport(rt::EventDispatcher& on, const std::string& type, rt::Runtime& rt, std::int64_t& at) {
  // -1 stands for "not reported yet", and later reports leave the first time alone. The listener
  // keeps references to `at` and the runtime, and the address of `at` is its key, so both must
  // live as long as `on` may still send the event.
  at = -1;
  on.addEventListener(type, rt::ListenerKey::of(&at, 0), [&at, &rt](rt::Event&) {
    if (at < 0) at = rt.now();
  });
}

TEST_F(OceanTest, TheSubmarineOpensAfter100MsKeepsEarlierBoardsShownAndEndsWithItsAnimation) {
  auto puzzle = start<game::SubmarinePuzzle>("kindLayer", "e_qian");
  const auto mv = puzzle->child<rt::MovieClip>("mv");
  EXPECT_FALSE(mv->visible());
  EXPECT_FALSE(mv->isPlaying());
  const std::int64_t t0 = rt.now();
  // The two steps, 99 and 100 ms after the start, pin the opening to the exact millisecond.
  rt.advanceTo(t0 + 99);
  EXPECT_FALSE(puzzle->board(1)->visible());
  rt.advanceTo(t0 + 100);
  EXPECT_TRUE(puzzle->board(1)->visible());
  for (int b = 1; b <= 3; ++b) {
    SCOPED_TRACE("board " + std::to_string(b));
    settle();
    hand.playKinds(*puzzle->board(b));
    EXPECT_EQ(puzzle->count(), puzzle->total());
    rt.advanceBy(1000);
    // With b = 2 this checks boards 1 and 2. With b = 3 the condition fails at once, because the
    // closing has hidden all the boards by then.
    for (int earlier = 1; earlier <= b && b < 3; ++earlier) EXPECT_TRUE(puzzle->board(earlier)->visible());
  }
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(puzzle->board(b)->visible());
  EXPECT_TRUE(mv->visible());
  EXPECT_TRUE(mv->isPlaying());
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  std::int64_t over = -1;
  // The animation is already playing, but its "over" is still to come, as the check 5000 ms later
  // confirms, so the listener is in time.
  firstReport(*mv, "over", rt, over);
  rt.advanceBy(5000);
  EXPECT_TRUE(doneAt.empty()) << "the animation still plays";
  rt.advanceBy(10000);
  ASSERT_GT(over, 0);
  // Comparing the whole list also proves that "done" came only once.
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over}));
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_EQ(logged("海洋潜艇"), 1);
  EXPECT_TRUE(world->calls.empty());
}

TEST_F(OceanTest, TheSeaweedKeepsPiecesInPlaceAndEndsWhileItsAnimationStillPlays) {
  auto puzzle = start<game::SeaweedPuzzle>("kindLayer", "e_haicao");
  const auto mv = puzzle->child<rt::MovieClip>("mv");
  EXPECT_TRUE(mv->visible());
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_TRUE(puzzle->board(1)->visible()) << "shown at once";
  settle();
  const auto pieces = puzzle->board(1)->child<rt::DisplayObjectContainer>("boxa");
  const auto first = pieces->getChildAt(0);
  hand.press(*first);
  // Index 0 is the bottom of the stack, so raising the piece on a press would change it.
  EXPECT_EQ(pieces->getChildIndex(first.get()), 0) << "not raised";
  hand.release();
  settle();
  hand.playKinds(*puzzle->board(1));
  rt.advanceBy(1000);
  // The closing has to begin exactly here, 1000 ms after the board was played: the single "done"
  // is expected 1500 ms from this reading.
  const std::int64_t closingAt = rt.now();
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  EXPECT_FALSE(puzzle->board(1)->visible());
  EXPECT_TRUE(mv->isPlaying());
  rt.advanceTo(closingAt + 1500);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{closingAt + 1500}));
  EXPECT_TRUE(mv->isPlaying());
  EXPECT_EQ(logged("海洋海草"), 1);
}

struct ShipwreckTest : OceanTest {
  void SetUp() override {
    puzzle = start<game::ShipwreckPuzzle>("kindLayer", "e_ship");
    ship = puzzle->child<rt::MovieClip>("ship");
    mv = puzzle->child<rt::MovieClip>("mv");
    // Lets the board open and its pieces pop in, so each test begins with pieces at rest.
    rt.advanceBy(100);
    settle();
    pieces = puzzle->board(1)->child<rt::DisplayObjectContainer>("boxa");
    outlines = puzzle->board(1)->child<rt::DisplayObjectContainer>("boxb");
  }
  rt::DisplayObjectPtr named(const rt::DisplayObjectContainer& c, const std::string& n) const {
    return c.getChildByName(n);
  }
  std::shared_ptr<game::ShipwreckPuzzle> puzzle;
  std::shared_ptr<rt::MovieClip> ship, mv;
  std::shared_ptr<rt::DisplayObjectContainer> pieces, outlines;
};

TEST_F(ShipwreckTest, PiecesPopInToOneHangByHalfTheirHeightPlusTheOffsetAndSnapUpright) {
  const auto hull = named(*pieces, "p1a");
  EXPECT_DOUBLE_EQ(hull->scaleX(), 1) << "placed at 0.7";
  const auto hullOutline = named(*outlines, "h1a");
  // A guard for the checks below: if the outline were not tilted, a piece that took over its
  // rotation would still read 0.
  ASSERT_NE(hullOutline->rotation(), 0);
  rt.get<rt::Device>().setDpi(192);  // 1920 / 192 = 10
  const int index = pieces->getChildIndex(hull.get());
  hand.press(*hull);
  // The hand holds the piece at half its height plus the 10 units of the offset, so a piece 300
  // units high would hang by 160.
  EXPECT_NEAR(hand.lift(*hull), hull->height() / 2 + 10, 1e-9);
  EXPECT_EQ(pieces->getChildIndex(hull.get()), index);
  hand.carryTo(*hull, centreOf(*hullOutline));
  // Held over the tilted outline long enough for a turn to show, if there were one.
  rt.advanceBy(600);
  EXPECT_EQ(hull->rotation(), 0) << "never turns on the way";
  hand.release();
  EXPECT_EQ(puzzle->count(), 1);
  EXPECT_EQ(hull->rotation(), 0);
}

TEST_F(ShipwreckTest, TheClosingFadesTheOutlinesRaisesTheShipAndEndsTwoSecondsAfterIt) {
  EXPECT_FALSE(ship->visible());
  EXPECT_EQ(ship->scaleX(), 0);
  EXPECT_FALSE(mv->visible());
  hand.playKinds(*puzzle->board(1));
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  EXPECT_TRUE(puzzle->board(1)->visible());
  // The board stays visible while its pieces go, which leaves the outlines to fade on their own.
  EXPECT_FALSE(pieces->visible());
  EXPECT_TRUE(ship->visible());
  EXPECT_EQ(ship->scaleX(), 1);
  EXPECT_TRUE(ship->isPlaying());
  EXPECT_FALSE(mv->visible());
  rt.advanceBy(500);
  EXPECT_GT(outlines->alpha(), 0);
  EXPECT_LT(outlines->alpha(), 1);
  std::int64_t over = -1;
  firstReport(*ship, "over", rt, over);
  // The fade is partly done 500 ms into the wait and complete by 1100 ms.
  rt.advanceBy(600);
  EXPECT_EQ(outlines->alpha(), 0);
  rt.advanceBy(5000);
  ASSERT_GT(over, 0);
  EXPECT_TRUE(mv->visible());
  // The delay runs from the ship's "over" and not from the closing, so the test measures `over`
  // instead of assuming the animation's length.
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over + 2000}));
  EXPECT_EQ(logged("海洋沉船"), 1);
}

}  // namespace
}  // namespace ocean_test
