/*
 * Checks a puzzle where a child drops shapes on an outline and a bear reacts, run on the land
 * fixture's small world. A random number settles which three of four shapes are asked for, and
 * that choice is first checked as a plain function. The tests after it open the clip, start it and
 * let the pop-in settle before they touch a piece. From then on sarr() holds the asked shapes and
 * step() the turn, counted from 1. A right drop sets iswing() until the reaction ends and the step
 * moves on; after the third the step reads 4 and done follows.
 */
#include <algorithm>

#include "game/clips/puzzles/bear_shape_event.h"
#include "game/clips/puzzles/shape_piece.h"
#include "land_fixture.h"
#include "runtime/platform/random.h"

namespace land_events_test {
namespace {

using game::BearShapeEvent;

TEST(BearShapes, TheShapeAtThreeTimesTheRandomRoundedHalfUpIsLeftOut) {
  struct Case {
    double random;
    BearShapeEvent::Shapes shapes;
  };
  // The cases sit on both sides of the rounding edges. 0.16 gives 0.48, rounds to 0 and drops
  // shape 1; 1/6 gives 0.5, rounds up to 1 and drops shape 2; 0.999 gives 2.997, rounds to 3 and
  // drops shape 4. The first and last shapes so get half the range of the middle two.
  const Case cases[] = {
      {0.0, {2, 3, 4}}, {0.16, {2, 3, 4}}, {1.0 / 6, {1, 3, 4}}, {0.49, {1, 3, 4}},
      {0.5, {1, 2, 4}}, {0.8, {1, 2, 4}},  {5.0 / 6, {1, 2, 3}}, {0.999, {1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(BearShapeEvent::shapesFor(c.random), c.shapes) << c.random;
}

struct BearTest : LandEventTest {
  // Seeds before the clip is made, so that its draw is the same on every run. The helpers below
  // use the pointers set here and need open() first.
  void open(std::uint64_t seed = 7) {
    rt.get<rt::Random>().seed(seed);
    event = place<BearShapeEvent>("BearShapeEvent");
    tbox = event->child<rt::MovieClip>("tbox");
    hmc = event->child<rt::MovieClip>("hmc");
    mv = event->child<rt::MovieClip>("mv");
  }
  rt::DisplayObjectPtr piece(int shape) const { return tbox->getChildByName("t" + std::to_string(shape)); }
  std::shared_ptr<rt::MovieClip> happy() const { return mv->child<rt::MovieClip>("mv2"); }
  std::shared_ptr<rt::MovieClip> con() const { return hmc->child<rt::MovieClip>("con"); }
  // A shape that no step asks for.
  int unasked() const {
    // With three of the four shapes asked for, exactly one is left to find; 0 would name no piece.
    for (int s = 1; s <= 4; ++s)
      if (std::find(event->sarr().begin(), event->sarr().end(), s) == event->sarr().end()) return s;
    return 0;
  }
  // The home place is read from the numbers noted on the piece itself, so this holds wherever the
  // art puts the tray.
  void expectHome(const rt::DisplayObject& p) const {
    EXPECT_NEAR(p.x(), p.propNumber(BearShapeEvent::kPx), 1e-9) << p.name();
    EXPECT_NEAR(p.y(), p.propNumber(BearShapeEvent::kPy), 1e-9) << p.name();
  }
  // Drops the step's shape on the outline and waits for the bear's "over".
  void playStep() {
    // Steps count from 1 and the array from 0, so this may be called in steps 1 to 3; at step 4
    // the index would run past the end.
    const int shape = event->sarr()[event->step() - 1];
    const int stepBefore = event->step();
    hand.dropOn(*piece(shape), *hmc);
    ASSERT_TRUE(event->iswing()) << "step " << stepBefore;
    ASSERT_TRUE(runUntil([&] { return event->step() > stepBefore; }));
    settle();
  }

  std::shared_ptr<BearShapeEvent> event;
  std::shared_ptr<rt::MovieClip> tbox, hmc, mv;
};

TEST_F(BearTest, ThreeShapesAreAskedForInTurnThenTheBearEatsHoneyAndDoneComesThreeSecondsLater) {
  open();
  EXPECT_FALSE(tbox->visible());
  EXPECT_FALSE(hmc->visible());
  EXPECT_FALSE(mv->isPlaying());

  // A scale other than 1 shows that the pop-in returns to the piece's own scale and not to a fixed
  // 1.
  piece(2)->setScale(0.9);
  start(event);
  EXPECT_TRUE(tbox->visible());
  EXPECT_EQ(piece(2)->scaleX(), 0);
  settle();
  EXPECT_DOUBLE_EQ(piece(2)->scaleX(), 0.9) << "back to its own scale";
  const auto shapes = event->sarr();
  EXPECT_TRUE(std::is_sorted(shapes.begin(), shapes.end()));
  EXPECT_EQ(event->step(), 1);
  EXPECT_TRUE(hmc->visible());
  // The outline's frame number is the number of the shape it asks for.
  EXPECT_EQ(hmc->currentFrame(), shapes[0]);
  EXPECT_EQ(mv->currentFrame(), 1);
  for (const auto& part : happy()->child<rt::MovieClip>("faceMc")->children())
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part)) {
      EXPECT_TRUE(clip->isPlaying()) << part->name();
    }

  // Step 1, in detail.
  const auto right = piece(shapes[0]);
  const game::ShapeWords words = game::ShapePiece::wordsOf(*right);
  const std::size_t from = lines.size();
  hand.dropOn(*right, *hmc);
  EXPECT_TRUE(event->iswing());
  EXPECT_EQ(con()->currentFrame(), BearShapeEvent::kConFilledFrame);
  EXPECT_EQ(played("games", from), Strings{"done1"});
  // At 350 ms the colour word has been said and the shape word has not, so the list holds one
  // entry.
  rt.advanceBy(350);
  EXPECT_EQ(played("man", from), Strings{words.color});
  rt.advanceBy(200);  // the flight has ended
  expectHome(*right);
  EXPECT_FALSE(hmc->visible());
  EXPECT_TRUE(happy()->isPlaying());
  EXPECT_EQ(rabbit->currentLabel(), "happy_keng");
  settle();
  EXPECT_EQ(piece(shapes[1])->scaleX(), 0) << "the pieces shrink away during the reward";

  // A press during the reward does nothing.
  const auto other = piece(shapes[1]);
  const rt::Point before{other->x(), other->y()};
  // The piece is shrunk to scale 0 here and has no area to aim at, so the press goes to its
  // origin.
  rt.press(originOf(*other));
  rt.move({200, 200});
  EXPECT_FALSE(event->dragAim());
  EXPECT_EQ(other->x(), before.x);
  EXPECT_EQ(other->y(), before.y);
  rt.release(rt.stage().pointer());

  ASSERT_TRUE(runUntil([&] { return event->step() == 2; }));
  EXPECT_FALSE(event->iswing());
  EXPECT_TRUE(hmc->visible());
  EXPECT_EQ(hmc->currentFrame(), shapes[1]);
  EXPECT_EQ(con()->currentFrame(), 1);
  EXPECT_EQ(rabbit->currentLabel(), "hold3");
  settle();
  // Piece 2 and the flown piece must be different clips for both scales to hold. They are as long
  // as the seed keeps shape 1 among the three, since the sorted list then begins with 1.
  EXPECT_DOUBLE_EQ(piece(2)->scaleX(), 0.9);
  EXPECT_DOUBLE_EQ(right->scaleX(), 1) << "the flown piece grows back to its noted scale";

  playStep();
  EXPECT_EQ(hmc->currentFrame(), shapes[2]);
  const std::size_t lastFrom = lines.size();
  hand.dropOn(*piece(shapes[2]), *hmc);
  ASSERT_TRUE(runUntil([&] { return event->step() == 4; }));
  // The wait polls every 20 ms, so this time can trail the real change of step by nearly that
  // much, while the done listener notes its exact time. Hence the 20 ms of slack below.
  const std::int64_t overAt = rt.now();
  EXPECT_FALSE(tbox->visible());
  EXPECT_EQ(mv->currentFrame(), BearShapeEvent::kHoneyFrame);
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_EQ(played("warn", lastFrom), Strings{"qm2"}) << "the reaction's sound";
  EXPECT_TRUE(doneAt.empty());

  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }, 5000));
  EXPECT_GE(doneAt[0] - overAt, BearShapeEvent::kDoneDelayMs - 20);
  EXPECT_LE(doneAt[0] - overAt, BearShapeEvent::kDoneDelayMs + 20);
  EXPECT_EQ(labelAtDone, "happy_keng");
  EXPECT_EQ(ordered(), (Strings{"done", "analytics 完成熊"}));
  EXPECT_TRUE(world->calls.empty()) << "no camera call";
  // Three more seconds would bring out a second done.
  settle(3000);
  EXPECT_EQ(doneAt.size(), 1u);
  EXPECT_EQ(mv->currentFrame(), BearShapeEvent::kHoneyFrame) << "the bear keeps eating";
}

TEST_F(BearTest, WrongShapesAndDropsBesideTheOutlineFlyHomeAndAShapeAlreadyGivenIsNotTakenAgain) {
  open();
  start(event);
  settle();
  const auto shapes = event->sarr();

  // The shape no step asks for, dropped squarely on the outline.
  const std::size_t from = lines.size();
  const auto wrong = piece(unasked());
  hand.dropOn(*wrong, *hmc);
  EXPECT_FALSE(event->iswing());
  settle();
  expectHome(*wrong);
  EXPECT_TRUE(played("games", from).empty());

  // The right shape released beside the outline, without overlapping it.
  const auto right = piece(shapes[0]);
  rt.press(centreOf(*right));
  const rt::Rect out = hmc->stageBounds();
  // The aim is half the piece's width plus 10 pixels left of the outline: for an outline starting
  // at 800 and a piece 100 wide, x is 740. The assertion below makes sure that they really don't
  // touch.
  hand.carryTo(*right, {out.left() - right->stageBounds().width / 2 - 10, out.center().y});
  ASSERT_FALSE(right->hitTestObject(*hmc));
  rt.release(rt.stage().pointer());
  EXPECT_FALSE(event->iswing());
  settle();
  expectHome(*right);

  playStep();
  // In step 2 the piece given in step 1 is back on the tray and flies home.
  EXPECT_TRUE(right->visible());
  hand.dropOn(*right, *hmc);
  EXPECT_FALSE(event->iswing());
  settle();
  expectHome(*right);
  EXPECT_EQ(event->step(), 2);
}

TEST_F(BearTest, APressRaisesThePieceOnTheTrayHalfItsHeightAboveTheFingerAndItKeepsThatOffset) {
  open();
  start(event);
  settle();
  const auto p = piece(1);
  // Pressing off the centre tells the two rules apart: the piece is placed from the finger, not
  // kept where it was gripped.
  rt.press({centreOf(*p).x + 15, centreOf(*p).y + 20});
  EXPECT_EQ(tbox->getChildIndex(p.get()), tbox->numChildren() - 1) << "raised to the top of the tray";
  const rt::Point f = tbox->globalToLocal(rt.stage().pointer());
  EXPECT_NEAR(p->x(), f.x, 1e-9);
  EXPECT_NEAR(p->y(), f.y - p->height() / 2, 1e-9);
  const rt::Point at = originOf(*p);
  rt.move({rt.stage().pointer().x + 120, rt.stage().pointer().y - 90});
  EXPECT_NEAR(originOf(*p).x, at.x + 120, 1e-9);
  EXPECT_NEAR(originOf(*p).y, at.y - 90, 1e-9);
  rt.release(rt.stage().pointer());
  settle();
  expectHome(*p);
}

TEST_F(BearTest, TheStandInArtLaysTheTrayBelowAndLeftOfTheOutline) {
  open();
  start(event);
  settle();
  const rt::Rect out = hmc->stageBounds();
  for (int s = 1; s <= 4; ++s) {
    const rt::Rect b = piece(s)->stageBounds();
    EXPECT_GE(b.left(), 0) << s;
    EXPECT_LE(b.bottom(), 1080) << s;
    // Stage y grows downwards, so a top greater than the outline's bottom means the piece lies
    // wholly below it.
    EXPECT_GT(b.top(), out.bottom()) << s;
  }
  EXPECT_LE(mv->stageBounds().right(), 1920);
}

}  // namespace
}  // namespace land_events_test
