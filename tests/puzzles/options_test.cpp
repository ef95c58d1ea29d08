// The options that member puzzles set, played on the fixture boards. Paired
// board 1: outlines h1 (circle) and h2 (square turned 30, origin at board
// 200/-200), pieces t1 (circle) and t2 (square at scales 0.8/0.6, turned -10,
// home at board -200/200). The by-kind boards are described in
// kind_puzzle_test.cpp.
#include <cmath>
#include <functional>

#include "puzzle_fixture.h"
#include "runtime/core/event_types.h"
#include "runtime/core/shape.h"
#include "runtime/platform/device.h"

namespace puzzle_test {
namespace {

using game::ApproachTurn;
using game::BoxEnd;
using game::CountTarget;
using game::Lift;
using game::PopInTarget;
using game::PuzzleOptions;
using game::SnapRotation;
using Change = std::function<void(PuzzleOptions&)>;

struct OptionsTest : PuzzleTest {
  // A fresh world whose puzzle `name` starts with the options changed.
  template <class P>
  std::shared_ptr<P> startWith(const std::string& name, const Change& change) {
    // A new world for each call lets a test run several cases in a loop without pieces, turns or
    // timers left from the one before.
    makeWorld();
    auto p = layer->child<P>(name);
    // The options must be set before work() starts the puzzle, or the first board would be set up
    // with the old ones.
    change(p->options());
    p->rabbit = rabbit;
    rt.call([&] { p->work(); });
    // Points on1 at the new board. Pieces fetched before this call belong to the previous world,
    // so they have to be fetched again.
    box1 = p->board(1);
    return p;
  }
  std::shared_ptr<PairedPuzzle> paired(const Change& change) { return startWith<PairedPuzzle>("e_paired", change); }
  std::shared_ptr<KindPuzzle> byKind(const Change& change) { return startWith<KindPuzzle>("e_kind", change); }
  rt::DisplayObjectPtr on1(const std::string& name) { return box1->getChildByName(name); }

  std::shared_ptr<rt::DisplayObjectContainer> box1;
};

// One way to measure the lift. `expected` works it out from the piece at the moment of the call,
// and `measuredAgain` tells whether a later move takes a new measure or keeps the one from the
// press.
struct LiftCase {
  std::string what;
  Lift lift;
  bool byDpi;
  std::function<double(const rt::DisplayObject&)> expected;  // from the piece as it is
  bool measuredAgain;
};

TEST_F(OptionsTest, TheLiftIsHalfTheHeightThatTheOptionMeasures) {
  const auto half = [](const rt::DisplayObject& p) { return p.height() / 2; };
  const auto halfPlusDpi = [](const rt::DisplayObject& p) { return p.height() / 2 + 12; };
  // The cast to a reference throws if the piece is not a container, so a wrong fixture fails
  // loudly.
  const auto halfFirstPart = [](const rt::DisplayObject& p) {
    return dynamic_cast<const rt::DisplayObjectContainer&>(p).getChildAt(0)->height() / 2;
  };
  const std::vector<LiftCase> cases = {
      {"none", Lift::None, false, [](const rt::DisplayObject&) { return 0.0; }, false},
      {"half height at press", Lift::HalfHeightAtPress, false, half, false},
      {"half height live", Lift::HalfHeightLive, false, half, true},
      {"half height live plus dpi", Lift::HalfHeightLive, true, halfPlusDpi, true},
      {"half part height (one part) plus dpi", Lift::HalfPartHeightAtPress, true, halfPlusDpi, false},
      {"half first-part height", Lift::HalfFirstPartHeight, false, halfFirstPart, false},
  };
  rt.get<rt::Device>().setDpi(160);  // 1920 / 160 = 12
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    paired([&](PuzzleOptions& o) {
      o.lift = c.lift;
      o.liftByDpi = c.byDpi;
    });
    settle();
    const auto t2 = on1("t2");
    // Worked out before the press, while the piece still has its resting rotation of -10.
    const double atPress = c.expected(*t2);
    hand.press(*t2);
    EXPECT_NEAR(hand.lift(*t2), atPress, 1e-9);
    hand.carryOver(*t2, *on1("h2"));
    rt.advanceBy(600);
    // The turn has changed the height of the bounds; this move gives a live lift the chance to
    // follow and a fixed one the chance to go wrong.
    rt.move({rt.stage().pointer().x + 5, rt.stage().pointer().y});
    // Without the full turn to 30 the two kinds of lift could not be told apart.
    ASSERT_DOUBLE_EQ(t2->rotation(), 30);
    EXPECT_NEAR(hand.lift(*t2), c.measuredAgain ? c.expected(*t2) : atPress, 1e-9);
    hand.release();
  }
}

TEST_F(OptionsTest, HalfPartHeightTakesTheSecondPartOfAPieceOfSeveralParts) {
  paired([](PuzzleOptions& o) { o.lift = Lift::HalfPartHeightAtPress; });
  settle();
  const auto t1 = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(on1("t1"));
  const auto part = rt.make<rt::Shape>();
  // The part is 40 high, so the expected lift is 20, whatever the height of the circle or of the
  // whole piece.
  part->graphics().drawRect(-10, -20, 20, 40, rt::Fill{0x000000});
  t1->addChild(part);
  hand.press(*t1);
  EXPECT_NEAR(hand.lift(*t1), 20, 1e-9);
}

TEST_F(OptionsTest, WithoutTheRaiseThePressedPieceKeepsItsPlace) {
  paired([](PuzzleOptions& o) { o.raise = false; });
  settle();
  hand.press(*on1("t1"));
  EXPECT_EQ(box1->getChildIndex(on1("t1").get()), 2);
}

struct PopInCase {
  PopInTarget target;
  double scaleX, scaleY;
};

// t2 has the scales 0.8 and 0.6, so the three options give three results: the x scale used for
// both, the two as they are, and 1.
TEST_F(OptionsTest, PiecesPopInToTheScaleThatTheOptionNames) {
  for (const auto& c : std::vector<PopInCase>{
           {PopInTarget::OwnScaleX, 0.8, 0.8}, {PopInTarget::OwnScales, 0.8, 0.6}, {PopInTarget::One, 1, 1}}) {
    paired([&](PuzzleOptions& o) { o.popIn = c.target; });
    settle();
    EXPECT_DOUBLE_EQ(on1("t2")->scaleX(), c.scaleX);
    EXPECT_DOUBLE_EQ(on1("t2")->scaleY(), c.scaleY);
  }
}

// One pairing of the turn during the approach with the rotation at the snap, and the angles
// expected for t2, which rests at -10, over h2, which is turned 30.
struct TurnCase {
  std::string what;
  ApproachTurn approach;
  SnapRotation snap;
  double turnedTo;   // after the approach
  double snappedAt;  // after the snap flight
};

// The snap comes while the approach turn still runs: the turn must not
// carry the piece away from the snap rotation.
TEST_F(OptionsTest, TheApproachTurnAndTheSnapRotation) {
  const std::vector<TurnCase> cases = {
      {"to the outline, snap to the outline", ApproachTurn::ToOutline, SnapRotation::Outline, 30, 30},
      {"to the outline, snap to 0", ApproachTurn::ToOutline, SnapRotation::Zero, 30, 0},
      {"to 0, snap to 0", ApproachTurn::ToZero, SnapRotation::Zero, 0, 0},
      {"none, snap to the outline", ApproachTurn::None, SnapRotation::Outline, -10, 30},
      {"none, unchanged", ApproachTurn::None, SnapRotation::Unchanged, -10, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    paired([&](PuzzleOptions& o) {
      o.approach = c.approach;
      o.snapRotation = c.snap;
    });
    settle();
    const auto t2 = on1("t2");
    hand.press(*t2);
    hand.carryOver(*t2, *on1("h2"));
    // Long enough for the approach turn to end, so its final angle can be read.
    rt.advanceBy(600);
    EXPECT_DOUBLE_EQ(t2->rotation(), c.turnedTo);

    // Let go away from the outline, the piece flies home unplaced and can be used for the second
    // half of the case.
    hand.carryTo(*t2, {480, 740});
    hand.release();
    settle();
    hand.press(*t2);
    hand.carryOver(*t2, *on1("h2"));
    // Only 100 ms of the turn have run when the piece is let go, so turn and snap compete for the
    // rotation.
    rt.advanceBy(100);
    hand.release();
    ASSERT_TRUE(done(on1("h2")));
    // Gives a turn that was not stopped the time to pull the piece off its snap rotation.
    rt.advanceBy(600);
    EXPECT_DOUBLE_EQ(t2->rotation(), c.snappedAt);
  }
}

TEST_F(OptionsTest, TheDistanceScaleShrinksThePieceTowardItsOutlineWithoutTurningIt) {
  paired([](PuzzleOptions& o) {
    o.approach = ApproachTurn::DistanceScale;
    o.snapRotation = SnapRotation::Unchanged;
  });
  settle();
  const auto t2 = on1("t2");
  const auto h2 = on1("h2");
  const rt::Point home = originOf(*t2);
  const rt::Point target = originOf(*h2);
  // Points on the line from the outline through the piece's home: 0 is the outline, 1 the home and
  // 2 twice as far out.
  const auto awayBy = [&](double k) {
    return rt::Point{target.x + k * (home.x - target.x), target.y + k * (home.y - target.y)};
  };
  hand.press(*t2);
  // The scale grows evenly with the distance, by 0.42 for each length from outline to home: 0.36,
  // then 0.78, then 1.2. Both axes get the same value, although the piece was shown at 0.8 and
  // 0.6.
  for (const auto& [k, scale] : std::vector<std::pair<double, double>>{{0, 0.36}, {1, 0.78}, {2, 1.2}}) {
    hand.carryTo(*t2, awayBy(k));
    hand.carryTo(*t2, awayBy(k));  // the lift follows the new scale
    EXPECT_NEAR(t2->scaleX(), scale, 1e-6) << k;
    EXPECT_NEAR(t2->scaleY(), scale, 1e-6) << k;
  }
  EXPECT_FALSE(tweens().isTweening(t2, rt::TweenProp::Rotation));
  // Let go at twice the distance, at board -600/600, far from h2 at 200/-200, so the piece flies
  // home.
  hand.release();
  settle();
  EXPECT_DOUBLE_EQ(t2->scaleX(), 0.8) << "back to the scales it was shown with";
  EXPECT_DOUBLE_EQ(t2->scaleY(), 0.6);
  EXPECT_DOUBLE_EQ(t2->rotation(), -10);
}

TEST_F(OptionsTest, TheOpeningDelayHoldsTheFirstBoardBack) {
  const auto p = paired([](PuzzleOptions& o) { o.openingDelayMs = 100; });
  // Stops one millisecond short of the delay, so that the next step pins the opening to exactly
  // 100 ms.
  rt.advanceBy(99);
  EXPECT_FALSE(box1->visible());
  rt.advanceBy(1);
  EXPECT_TRUE(box1->visible());
  EXPECT_EQ(p->total(), 2);
}

TEST_F(OptionsTest, ACheckAfterEveryDropRunsOnceForEachRightDrop) {
  const auto p = paired([](PuzzleOptions& o) { o.boxEnd = BoxEnd::CheckAfterEveryDrop; });
  settle();
  hand.dropOn(*on1("t1"), *on1("h1"));
  const std::int64_t first = rt.now();
  rt.advanceBy(400);
  hand.dropOn(*on1("t2"), *on1("h2"));
  rt.advanceBy(1500);
  // Each right drop starts its own delay of 1000 ms and the second does not replace the first: the
  // drops at 0 and 400 are checked at 1000 and 1400.
  EXPECT_EQ(p->checks, (std::vector<std::int64_t>{first + 1000, first + 1400}));
}

TEST_F(OptionsTest, ABoxEndThatTheMemberHandlesRunsAtTheLastRightDropAndChecksNothing) {
  const auto p = paired([](PuzzleOptions& o) { o.boxEnd = BoxEnd::MemberHandles; });
  settle();
  hand.dropOn(*on1("t1"), *on1("h1"));
  EXPECT_EQ(p->filled, 0);
  hand.dropOn(*on1("t2"), *on1("h2"));
  // Read before the clock moves: the member's handler runs within the drop itself, without the
  // delay of a check.
  EXPECT_EQ(p->filled, 1);
  // Three times the usual delay shows that no check was merely late, and the board stays the first
  // because nothing else moves it on.
  rt.advanceBy(3000);
  EXPECT_TRUE(p->checks.empty());
  EXPECT_EQ(p->bid(), 1);
}

TEST_F(OptionsTest, TheReactionPosesTheRabbitAndPlaysItsPart) {
  paired([](PuzzleOptions& o) { o.reaction = {"wu1", "mov", 2}; });
  settle();
  hand.dropOn(*on1("t1"), *on1("h1"));
  hand.dropOn(*on1("t2"), *on1("h2"));
  // The reaction comes with the check, 1000 ms after the last right drop.
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "wu1");
  // The rabbit itself stands still in its pose while only the part inside it plays, from frame 2.
  EXPECT_FALSE(rabbit->isPlaying());
  const auto mov = rabbit->child<rt::MovieClip>("mov");
  ASSERT_NE(mov, nullptr);
  EXPECT_EQ(mov->currentFrame(), 2);
  EXPECT_TRUE(mov->isPlaying());

  // This call makes a new world, so `rabbit` below is a new one in its first pose. With an empty
  // reaction the board still ends, but the rabbit is left alone.
  const auto quiet = paired([](PuzzleOptions& o) { o.reaction = {}; });
  settle();
  hand.dropOn(*on1("t1"), *on1("h1"));
  hand.dropOn(*on1("t2"), *on1("h2"));
  rt.advanceBy(1000);
  EXPECT_EQ(quiet->bid(), 2);
  EXPECT_EQ(rabbit->currentLabel(), "hold");
}

TEST_F(OptionsTest, AnApproachPrefixLimitsTheCandidatesButNotTheMatch) {
  // No outline's name begins with x, so none can turn the piece, yet the drop must still find its
  // outline by kind.
  const auto p = byKind([](PuzzleOptions& o) { o.approachPrefix = "x"; });
  settle();
  const auto pieces = boxChild(*p, 1, "boxa");
  const auto outlines = boxChild(*p, 1, "boxb");
  const auto yellow = at(*pieces, 0);
  hand.press(*yellow);
  hand.carryOver(*yellow, *at(*outlines, 0));
  EXPECT_FALSE(tweens().isTweening(yellow, rt::TweenProp::Rotation));
  hand.release();
  EXPECT_TRUE(done(at(*outlines, 0)));
}

TEST_F(OptionsTest, ACountTargetOfOutlinesEndsTheBoardWithPiecesLeftOver) {
  // startWith cannot be used: the outline has to be taken away after the world is made and before
  // work() counts the outlines.
  makeWorld();
  const auto p = layer->child<KindPuzzle>("e_kind");
  const auto outlines = boxChild(*p, 1, "boxb");
  outlines->removeChild(outlines->getChildByName("h2a").get());  // three outlines for four pieces
  p->options().countTarget = CountTarget::Outlines;
  p->rabbit = rabbit;
  rt.call([&] { p->work(); });
  EXPECT_EQ(p->total(), 3);
  settle();
  const auto pieces = boxChild(*p, 1, "boxa");
  // A copy of the list in its starting order, because pressing a piece moves it within boxa and
  // the indexes would shift.
  const std::vector<rt::DisplayObjectPtr> placed = pieces->children();
  // The first three pieces and the three outlines left are all of kind 1, so these drops are
  // right; the square p2a is the spare.
  for (int i = 0; i < 3; ++i) hand.dropOn(*placed[static_cast<std::size_t>(i)], *at(*outlines, i));
  EXPECT_EQ(p->count(), 3);
  EXPECT_FALSE(placed[3]->hasEventListener(rt::ev::kMouseDown)) << "the spare piece is done with";
  rt.advanceBy(1000);
  EXPECT_EQ(p->bid(), 2);
}

}  // namespace
}  // namespace puzzle_test
