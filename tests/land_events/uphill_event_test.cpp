/*
 * Runs three clip classes through the same drag-and-drop scenarios, moving a simulated finger and
 * advancing the runtime's clock by hand, with kMembers saying how the expected results differ. A
 * scenario calls open() first, since the piece helpers read the event it sets, then start(event),
 * then settle() so the pieces have finished popping up. Results come from the clips and from the
 * fixture's records: doneAt holds finish times and lines the log, where a size saved beforehand
 * limits played() to later sounds. The last test stands outside the suite and measures only
 * layout.
 */
#include <cmath>

#include "game/clips/puzzles/shape_piece.h"
#include "game/clips/puzzles/uphill_piece_event.h"
#include "land_fixture.h"

namespace land_events_test {
namespace {

using game::UphillPieceEvent;

// One row of expectations per clip class. The names are those of child clips, looked up inside the
// event; the two flags choose between expected results in the tests.
struct Member {
  const char* className;
  const char* right;
  const char* wrong;
  const char* analytics;
  int animFrames;  // the length of the gap's animation
  // When true, a held piece's origin sits half its height above the finger; when false, exactly at
  // the finger.
  bool lifted;
  // When true, a right piece that merely overlaps the gap is refused unless the finger itself is
  // inside mv.
  bool fingerMustBeInGap;
};

// The right piece moves on by one from row to row, and the wrong one is the next in the circle.
// Only the second row lifts its piece and only the first demands the finger in the gap, so each
// flag is tested both ways.
const Member kMembers[] = {
    {"Uphill1Event", "bt1", "bt2", "陆地上坡1", 42, false, true},
    {"Uphill2Event", "bt2", "bt3", "陆地上坡2", 32, true, false},
    {"Uphill3Event", "bt3", "bt1", "陆地上坡3", 30, false, false},
};

struct UphillTest : LandEventTest, ::testing::WithParamInterface<Member> {
  // Places the clip without starting it, so a test can still check or change the state that work
  // begins from.
  void open() {
    event = place<UphillPieceEvent>(GetParam().className);
    mv = event->child<rt::MovieClip>("mv");
    doneMc = event->getChildByName("doneMc");
  }
  rt::DisplayObjectPtr piece(const std::string& name) const { return event->getChildByName(name); }
  rt::DisplayObjectPtr right() const { return piece(GetParam().right); }
  rt::DisplayObjectPtr wrong() const { return piece(GetParam().wrong); }
  // The finger's point in the clip, where the pieces stand.
  rt::Point finger() { return event->globalToLocal(rt.stage().pointer()); }

  std::shared_ptr<UphillPieceEvent> event;
  std::shared_ptr<rt::MovieClip> mv;
  rt::DisplayObjectPtr doneMc;
};

TEST_P(UphillTest, PiecesPopUpAtWorkAndTheRightOneFillsTheGapThenTheAnimationEndsTheEvent) {
  open();
  for (const char* n : UphillPieceEvent::kPieces) EXPECT_FALSE(piece(n)->visible()) << n;
  EXPECT_FALSE(doneMc->visible());
  EXPECT_EQ(mv->currentFrame(), 1);
  settle();
  EXPECT_EQ(mv->currentFrame(), 1) << "the gap waits on its open frame";

  // A scale other than 1, set before the start, tells a return to the piece's own scale from
  // growth to full size.
  right()->setScale(0.8);
  start(event);
  EXPECT_EQ(event->rid(), GetParam().right);
  EXPECT_TRUE(right()->visible());
  EXPECT_EQ(right()->scaleX(), 0);
  settle();
  EXPECT_DOUBLE_EQ(right()->scaleX(), 0.8) << "back to its own scale";
  EXPECT_DOUBLE_EQ(right()->scaleY(), 0.8);

  const auto r = right();
  const game::ShapeWords words = game::ShapePiece::wordsOf(*r);
  ASSERT_FALSE(words.color.empty());
  const std::size_t from = lines.size();
  const std::int64_t dropAt = rt.now();
  hand.dropOn(*r, *mv);
  EXPECT_TRUE(event->accepted());
  EXPECT_EQ(played("games", from), Strings{"done1"});
  EXPECT_TRUE(doneMc->visible());
  // 250 ms falls short of the voice's delay and 350 ms passes it, so the two checks bracket the
  // moment it speaks.
  rt.advanceBy(250);
  EXPECT_TRUE(played("man", from).empty()) << "the voice waits 0.3 s";
  rt.advanceBy(100);
  EXPECT_EQ(played("man", from), Strings{words.color});

  rt.advanceBy(200);  // the 0.5 s fly-in has ended
  EXPECT_NEAR(r->scaleX(), UphillPieceEvent::kFlightScale, 1e-9);
  EXPECT_EQ(r->alpha(), 0);
  for (const char* n : UphillPieceEvent::kPieces) EXPECT_FALSE(piece(n)->visible()) << n;
  EXPECT_FALSE(event->getChildByName("xu")->visible());
  EXPECT_EQ(mv->currentFrame(), UphillPieceEvent::kAnimFrame);
  EXPECT_FALSE(mv->isPlaying());
  // mv itself stands still on kAnimFrame while this child plays; its last frame, not mv's, marks
  // the end.
  const auto anim = mv->child<rt::MovieClip>("mov");
  ASSERT_TRUE(anim);
  EXPECT_TRUE(doneAt.empty());

  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }));
  EXPECT_EQ(anim->currentFrame(), GetParam().animFrames) << "done at the animation's over";
  // A lower bound: the 500 ms flight plus the steps between frames at 24 a second, in integer
  // arithmetic. With 42 frames that is 500 + 41 * 1000 / 24 = 500 + 1708 = 2208 ms.
  EXPECT_GE(doneAt[0] - dropAt, 500 + (GetParam().animFrames - 1) * 1000 / 24);
  EXPECT_EQ(played("man", from), (Strings{words.color, words.shape}));
  EXPECT_EQ(played("warn", from), Strings{"qm4"});
  EXPECT_EQ(ordered(), (Strings{"done", std::string("analytics ") + GetParam().analytics}));
  EXPECT_FALSE(mv->visible());
  EXPECT_TRUE(doneMc->visible());
  EXPECT_EQ(event->parent(), layer.get());
  EXPECT_EQ(labelAtDone, "hold") << "the rabbit is not touched";
  EXPECT_EQ(rabbit->currentLabel(), "hold");
  EXPECT_TRUE(world->calls.empty()) << "no camera call";
}

TEST_P(UphillTest, AWrongPieceTurnsOverTheHiddenFilledGapAndFliesHomeToRotationZeroWithoutAChime) {
  open();
  start(event);
  settle();
  const auto w = wrong();
  const rt::Point home{w->x(), w->y()};
  // The tilt keeps three outcomes apart: 12 means no turn happened, doneMc's rotation means the
  // piece turned, and 0 means it reached home.
  w->setRotation(12);
  const std::size_t from = lines.size();
  rt.press(centreOf(*w));
  hand.carryTo(*w, centreOf(*doneMc));
  hand.nudge();  // the turn is checked before the piece follows the finger
  // doneMc serves as the target of the turn while it stays invisible.
  EXPECT_FALSE(doneMc->visible());
  rt.advanceBy(550);
  EXPECT_NEAR(w->rotation(), doneMc->rotation(), 1e-9) << "turned to the filled gap's rotation";
  // Were this rotation 0, the turned piece and the piece at home would look alike.
  ASSERT_NE(doneMc->rotation(), 0);
  rt.release(rt.stage().pointer());
  EXPECT_FALSE(event->accepted());
  settle();
  EXPECT_DOUBLE_EQ(w->x(), home.x);
  EXPECT_DOUBLE_EQ(w->y(), home.y);
  EXPECT_DOUBLE_EQ(w->rotation(), 0) << "home at 0, not at the rotation it started with";
  EXPECT_TRUE(played("games", from).empty());
  EXPECT_FALSE(doneMc->visible());

  // The turn is once per drag: the next drag turns it again.
  rt.press(centreOf(*w));
  hand.carryTo(*w, centreOf(*doneMc));
  hand.nudge();
  rt.advanceBy(550);
  EXPECT_NEAR(w->rotation(), doneMc->rotation(), 1e-9);
  rt.release(rt.stage().pointer());
  settle();
  EXPECT_TRUE(doneAt.empty());
}

TEST_P(UphillTest, ThePressPutsThePieceUnderTheFingerAsTheMemberSaysAndKeepsItsStackingPlace) {
  open();
  start(event);
  settle();
  const auto r = right();
  const int index = event->getChildIndex(r.get());
  // Pressing off the centre shows that the piece jumps to the finger; one that kept its grip
  // offset would fail the next two checks.
  rt.press({centreOf(*r).x + 20, centreOf(*r).y + 25});
  const double lift = GetParam().lifted ? r->height() / 2 : 0;
  EXPECT_NEAR(r->x(), finger().x, 1e-9);
  EXPECT_NEAR(r->y(), finger().y - lift, 1e-9);
  rt.move({700, 500});
  // The height is read again, so the expectation follows the size the piece has after the move.
  const double liftNow = GetParam().lifted ? r->height() / 2 : 0;
  EXPECT_NEAR(r->x(), finger().x, 1e-9);
  EXPECT_NEAR(r->y(), finger().y - liftNow, 1e-9);
  EXPECT_EQ(event->getChildIndex(r.get()), index) << "not raised above the others";
  rt.release(rt.stage().pointer());
}

// The right piece overlapping the gap while the finger is outside mv's bounds.
TEST_P(UphillTest, TheRightPieceOverlappingTheGapWithTheFingerOutsideIsAcceptedByAllButTheFirst) {
  open();
  start(event);
  settle();
  const auto r = right();
  const rt::Rect gap = mv->stageBounds();
  rt.press(centreOf(*r));
  // Taken from the stage bounds because rt.move works in stage coordinates. Adding it to the
  // finger's y cancels the lift, which keeps a lifted piece level with the gap's middle.
  const double lift = GetParam().lifted ? r->stageBounds().height / 2 : 0;
  rt.move({gap.right() + 30, gap.center().y + lift});
  // Both premises must hold, piece over the gap and finger 30 units past its edge, or the result
  // would not depend on fingerMustBeInGap.
  ASSERT_TRUE(r->hitTestObject(*mv));
  ASSERT_FALSE(mv->hitTestPoint(rt.stage().pointer()));
  const std::size_t from = lines.size();
  rt.release(rt.stage().pointer());
  EXPECT_EQ(event->accepted(), !GetParam().fingerMustBeInGap);
  EXPECT_EQ(played("games", from).size(), GetParam().fingerMustBeInGap ? 0u : 1u);
  if (GetParam().fingerMustBeInGap) {
    settle();
    // The piece carries its home x as a property, so the test needs no copy taken before the drag.
    EXPECT_DOUBLE_EQ(r->x(), r->propNumber(UphillPieceEvent::kPx)) << "flown home";
    EXPECT_FALSE(doneMc->visible());
  }
}

TEST_P(UphillTest, OnceTheRightDropIsAcceptedNoPieceTakesAPressAndAWrongPieceIsNeverAccepted) {
  open();
  start(event);
  settle();
  // A wrong piece dropped squarely on the gap flies home.
  hand.dropOn(*wrong(), *mv);
  EXPECT_FALSE(event->accepted());
  settle();
  hand.dropOn(*right(), *mv);
  ASSERT_TRUE(event->accepted());
  const auto w = wrong();
  const rt::Point before{w->x(), w->y()};
  // No clock time has passed since the drop, so the pieces are not yet hidden by the flight's end;
  // the acceptance alone must refuse this press.
  rt.press(centreOf(*w));
  rt.move({200, 200});
  EXPECT_FALSE(event->dragged());
  EXPECT_EQ(w->x(), before.x);
  EXPECT_EQ(w->y(), before.y);
  rt.release(rt.stage().pointer());
  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }));
  // Time goes on after the first "done" so that a second one would be counted.
  settle(2000);
  EXPECT_EQ(doneAt.size(), 1u);
}

// The class names become test name suffixes, which gtest needs to be unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Members, UphillTest, ::testing::ValuesIn(kMembers),
                         [](const auto& p) { return std::string(p.param.className); });

// The stand-in art lays the pieces out for a child's drag: on screen, below
// and left of the gap, and apart from one another.
TEST_F(LandEventTest, UphillPiecesWaitOnScreenBelowAndLeftOfTheGap) {
  for (const char* cls : {"Uphill1Event", "Uphill2Event", "Uphill3Event"}) {
    const auto clip = place<UphillPieceEvent>(cls);
    const rt::Rect gap = clip->getChildByName("mv")->stageBounds();
    for (const char* n : UphillPieceEvent::kPieces) {
      // The clips are not started, so these pieces are still invisible; their bounds are measured
      // all the same.
      const rt::Rect b = clip->getChildByName(n)->stageBounds();
      EXPECT_GE(b.left(), 0) << cls << " " << n;
      EXPECT_LE(b.right(), 1920) << cls << " " << n;
      EXPECT_LE(b.bottom(), 1080) << cls << " " << n;
      // Strict comparisons: a piece that only touches the gap's left or bottom line fails, while
      // touching the screen's edge is allowed.
      EXPECT_LT(b.right(), gap.left()) << cls << " " << n;
      EXPECT_GT(b.top(), gap.bottom()) << cls << " " << n;
    }
  }
}

}  // namespace
}  // namespace land_events_test
