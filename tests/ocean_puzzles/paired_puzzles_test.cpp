/*
 * Plays three kinds of ocean puzzle through to the end on a simulated clock and checks what
 * follows the last drop: clip events, camera calls, the rabbit's label and the finish time. A test
 * starts a puzzle, calls `settle` so the pieces come to rest, drags them with `hand` and then
 * moves the clock through `rt`. Expected moments are mostly measured: `watch` notes when a clip
 * event fires, and the finish recorded in `doneAt` must equal that time plus a fixed delay.
 */
#include <cmath>

#include "ocean_fixture.h"

namespace ocean_test {
namespace {

// Notes when `type` reaches `on`, after the puzzle's own listener has run.
struct Seen {
  // Time of the first event; negative means it has not come yet.
  std::int64_t at = -1;
  // Runs on every event, the first included, and after `at` is set, so it can compare the two
  // times.
  std::function<void()> also;
};
// The listener keeps a reference to `seen` and uses its address as key, so the Seen must stay
// alive and in place while events can still come.
void watch(rt::EventDispatcher& on, const std::string& type, Seen& seen, rt::Runtime& rt) {
  on.addEventListener(type, rt::ListenerKey::of(&seen, 0), [&seen, &rt](rt::Event&) {
    if (seen.at < 0) seen.at = rt.now();
    if (seen.also) seen.also();
  });
}

// Tests begin with the pieces of board 1 at rest, so positions read at their start are home
// positions.
struct TailTest : OceanTest {
  void SetUp() override {
    puzzle = start<game::TailPuzzle>("tailLayer", "e_weiba");
    box1 = puzzle->board(1);
    settle();
  }
  rt::DisplayObjectPtr on1(const std::string& n) const { return box1->getChildByName(n); }
  // The lift follows the scale, so the origin needs a few moves to settle.
  void holdOriginAt(const rt::DisplayObject& piece, rt::Point p) {
    for (int i = 0; i < 8; ++i) hand.carryTo(piece, p);
  }
  std::shared_ptr<game::TailPuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> box1;
};

TEST_F(TailTest, APieceShrinksTowardItsOutlineAndGoesHomeToItsOwnScalesOnAWrongDrop) {
  const auto t1 = on1("t1");
  const rt::Point outline = originOf(*on1("h1"));
  const rt::Point home = originOf(*t1);
  EXPECT_DOUBLE_EQ(t1->scaleX(), 0.78);
  struct Case {
    const char* where;
    rt::Point at;
    double scale;
  };
  // The scale is linear in the distance to the outline, taken as a share of the home distance:
  // 0.36 + 0.42 * share. Home is share 1, giving 0.78; half way gives 0.57; twice as far gives
  // 1.2, so the growth is not capped at the home scale.
  const Case cases[] = {
      {"on the outline's origin", outline, 0.36},
      {"at home distance", home, 0.78},
      {"twice as far as home", {2 * home.x - outline.x, 2 * home.y - outline.y}, 1.2},
      {"half way", {(home.x + outline.x) / 2, (home.y + outline.y) / 2}, 0.57},
  };
  // One press covers all the cases: letting go between them would end the drag and move the piece.
  hand.press(*t1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    holdOriginAt(*t1, c.at);
    EXPECT_NEAR(t1->scaleX(), c.scale, 1e-3);
    EXPECT_DOUBLE_EQ(t1->scaleY(), t1->scaleX());
  }
  hand.release();  // far from its outline
  settle();
  // Exact comparison, unlike the 1e-3 during the drag: the way home must end on the starting
  // values themselves.
  EXPECT_DOUBLE_EQ(t1->scaleX(), 0.78);
  EXPECT_DOUBLE_EQ(t1->scaleY(), 0.78);
  EXPECT_DOUBLE_EQ(originOf(*t1).x, home.x);
  EXPECT_DOUBLE_EQ(originOf(*t1).y, home.y);
  EXPECT_EQ(puzzle->count(), 0);
}

TEST_F(TailTest, APieceNeverTurnsAndItsSnapKeepsItsRotation) {
  const auto t2 = on1("t2");
  const auto h2 = on1("h2");
  // If the outline had the piece's rotation, the checks for 0 below would pass even for a piece
  // that turns to match it.
  ASSERT_NE(h2->rotation(), t2->rotation());
  const int index = box1->getChildIndex(t2.get());
  hand.press(*t2);
  EXPECT_EQ(box1->getChildIndex(t2.get()), index) << "not raised";
  holdOriginAt(*t2, centreOf(*h2));
  // Holding the piece still over the outline gives a turn time to show before the drop.
  rt.advanceBy(600);
  EXPECT_EQ(t2->rotation(), 0);
  hand.release();
  // Checked before `settle`: the pair counts at the release, not when the snap ends.
  EXPECT_EQ(puzzle->count(), 1);
  settle();
  EXPECT_EQ(t2->rotation(), 0);
}

TEST_F(TailTest, APieceThatStartsOnItsOutlineKeepsItsScaleAndStillSnaps) {
  auto zero = start<game::TailPuzzle>("zeroLayer", "e_zero");
  settle();
  const auto board = zero->board(1);
  const auto t1 = board->getChildByName("t1");
  hand.press(*t1);
  // The home distance is zero here, so the usual share would be 80 / 0. The scale has to stay
  // finite and keep its starting value of 1.
  hand.carryTo(*t1, {originOf(*t1).x + 80, originOf(*t1).y});
  EXPECT_TRUE(std::isfinite(t1->scaleX()));
  EXPECT_DOUBLE_EQ(t1->scaleX(), 1);
  hand.carryTo(*t1, centreOf(*board->getChildByName("h1")));
  hand.release();
  EXPECT_EQ(zero->count(), 1);
}

TEST_F(TailTest, TheClosingHidesTheClipPlaysTheFirstTailBesideItAndMovesTheCameraTwice) {
  EXPECT_FALSE(rabbit->visible());
  const auto tails = layer->children();
  const auto first = std::dynamic_pointer_cast<rt::MovieClip>(tails[1]);
  const auto second = std::dynamic_pointer_cast<rt::MovieClip>(tails[2]);
  // The clip that the puzzle plays must be the layer's child at index 1; the one at index 2 has to
  // stay still.
  ASSERT_EQ(puzzle->tail(), first);
  hand.playPairs(*box1);
  const std::int64_t lastDrop = rt.now();
  rt.advanceBy(1000);
  EXPECT_FALSE(puzzle->visible());
  EXPECT_TRUE(first->visible());
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(rabbit->currentLabel(), "walk2");
  EXPECT_FALSE(rabbit->visible());
  // Recorded camera calls end in " @" and the time in ms, so comparing the strings checks
  // arguments, order and moment together.
  const std::string closingAt = " @" + std::to_string(lastDrop + 1000);
  EXPECT_EQ(world->calls, (Strings{"setCamera(0.9)" + closingAt, "moveCamera(0,-300,1)" + closingAt}));

  Seen jump, over;
  // Starts as true so that the check below fails if the jump callback never runs.
  bool rabbitSeenAtJump = true;
  // Sampled inside the event, because the rabbit is visible again by the time the clock stops.
  jump.also = [&] { rabbitSeenAtJump = rabbit->visible(); };
  watch(*first, "jump", jump, rt);
  watch(*first, "over", over, rt);
  // Just an upper bound; the exact moments come from the two watched events.
  rt.advanceBy(10000);
  ASSERT_GT(jump.at, 0);
  ASSERT_EQ(world->calls.size(), 3u);
  EXPECT_EQ(world->calls[2], "moveCamera(-300,-1000,1) @" + std::to_string(jump.at));
  EXPECT_FALSE(rabbitSeenAtJump);
  EXPECT_TRUE(rabbit->visible());
  // Comparing the whole list also proves that the puzzle finished once, in the same millisecond as
  // "over".
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over.at}));
  EXPECT_EQ(logged("海洋尾巴"), 1);
}

TEST_F(OceanTest, ShellDancePiecesPopInToOneAndTheRabbitDancesUntilTheAnimationEnds) {
  auto puzzle = start<game::ShellDancePuzzle>("shellLayer", "e_dance");
  const auto box1 = puzzle->board(1);
  const auto mv = puzzle->child<rt::MovieClip>("mv");
  EXPECT_FALSE(mv->isPlaying());
  settle();
  EXPECT_DOUBLE_EQ(box1->getChildByName("t1")->scaleX(), 1) << "placed at 0.8";
  hand.playPairs(*box1);
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "dance1");
  EXPECT_TRUE(rabbit->visible());
  EXPECT_FALSE(box1->visible());
  EXPECT_TRUE(mv->visible());
  EXPECT_TRUE(mv->isPlaying());
  Seen over;
  watch(*mv, "over", over, rt);
  rt.advanceBy(30000);
  ASSERT_GT(over.at, 0);
  // After "over" the clip is back on its first frame and stopped.
  EXPECT_EQ(mv->currentFrame(), 1);
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_EQ(rabbit->currentLabel(), "happy8");
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over.at + 2000}));
  EXPECT_TRUE(world->calls.empty()) << "this animation reports no jump";
  EXPECT_EQ(logged("海洋贝壳跳舞"), 1);
}

TEST_F(OceanTest, ShellDanceMovesTheCameraOnAJump) {
  auto puzzle = start<game::ShellDancePuzzle>("shellLayer", "e_dance");
  settle();
  hand.playPairs(*puzzle->board(1));
  rt.advanceBy(1000);
  // Sent by hand because the clip plays through without a jump. Time does not move during the
  // dispatch, so the camera call must carry the current time.
  puzzle->child<rt::MovieClip>("mv")->dispatchEvent("jump");
  EXPECT_EQ(world->calls, (Strings{"moveCamera(-300,-1000,2) @" + std::to_string(rt.now())}));
}

struct LiftCase {
  const char* what;
  const char* layer;
  const char* clip;
  // A negative value means half of the piece's own height, read once the puzzle runs.
  double half;  // half the height that counts, without the offset
};

TEST_F(OceanTest, SquidPiecesHangByHalfTheirPartHeightPlusTheDpiOffset) {
  // With this offset the second case expects a lift of 20 + 12 = 32.
  rt.get<rt::Device>().setDpi(160);  // 1920 / 160 = 12
  const LiftCase cases[] = {
      {"one part: the piece's height", "squidLayer", "e_wuzei", -1},
      {"two parts: the second part's height", "partsLayer", "e_parts", 20},
  };
  for (const LiftCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto puzzle = start<game::SquidPuzzle>(c.layer, c.clip);
    settle();
    const auto t1 = puzzle->board(1)->getChildByName("t1");
    const double half = c.half < 0 ? t1->height() / 2 : c.half;
    hand.press(*t1);
    EXPECT_NEAR(hand.lift(*t1), half + 12, 1e-9);
    // The hand must be empty before the next case starts another puzzle.
    hand.release();
    settle();
  }
}

TEST_F(OceanTest, SquidPlaysASegmentAfterEachBoardAndAsksForTheSceneAfterTheSecondShows) {
  auto puzzle = start<game::SquidPuzzle>("squidLayer", "e_wuzei");
  const auto mv = puzzle->child<rt::MovieClip>("mv");
  EXPECT_TRUE(mv->visible());
  EXPECT_EQ(mv->currentFrame(), 1);
  EXPECT_FALSE(mv->isPlaying());
  Seen manual;
  watch(*scene, "manual_scene", manual, rt);
  Seen over1, over2;
  // Tells the two segments apart. On the first "over" `at` has just been set to now, so nothing
  // happens; a later one finds an older `at` and stores its own time. With events at 5000 and
  // 9000, `over2.at` becomes 9000.
  over1.also = [&] {
    if (over1.at != rt.now()) over2.at = rt.now();
  };
  watch(*mv, "over", over1, rt);

  settle();
  const auto box1 = puzzle->board(1);
  hand.playPairs(*box1);
  EXPECT_FALSE(box1->visible()) << "hidden at the last drop";
  EXPECT_TRUE(mv->isPlaying());
  rt.advanceBy(10000);
  ASSERT_GT(over1.at, 0);
  // The first segment rests on this frame instead of going back to frame 1.
  EXPECT_EQ(mv->currentFrame(), 165);
  const auto box2 = puzzle->board(2);
  EXPECT_TRUE(box2->visible());
  // The board appears 1000 ms after the segment, so the scene is asked for another 1000 ms later.
  EXPECT_EQ(manual.at, over1.at + 2000);
  // The first segment must not finish the puzzle, though it raises the same "over" event as the
  // last.
  EXPECT_TRUE(doneAt.empty());

  hand.playPairs(*box2);
  EXPECT_FALSE(box2->visible());
  rt.advanceBy(10000);
  ASSERT_GT(over2.at, 0);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{over2.at + 2000}));
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  EXPECT_TRUE(rabbit->visible());
  EXPECT_EQ(logged("海洋乌贼"), 1);
}

TEST_F(OceanTest, SquidShowsItsSecondBoardOneSecondAfterTheFirstSegment) {
  auto puzzle = start<game::SquidPuzzle>("squidLayer", "e_wuzei");
  const auto mv = puzzle->child<rt::MovieClip>("mv");
  Seen over;
  watch(*mv, "over", over, rt);
  settle();
  hand.playPairs(*puzzle->board(1));
  while (over.at < 0) rt.runFrames(1);
  // Stepping single frames stopped the clock right at the event, which leaves room to check one
  // millisecond before the board is due and then the due time itself.
  rt.advanceTo(over.at + 999);
  EXPECT_FALSE(puzzle->board(2)->visible());
  rt.advanceTo(over.at + 1000);
  EXPECT_TRUE(puzzle->board(2)->visible());
}

}  // namespace
}  // namespace ocean_test
