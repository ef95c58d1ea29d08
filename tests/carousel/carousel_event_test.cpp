/*
 * Plays the carousel clip on a simulated clock and drives it with pointer input. The clip waits
 * for work(), stops at three halts to offer a tray of pieces, and goes on once the right piece is
 * dropped on the target; after the third it runs the ride and reports done. Tests call start(),
 * advance to a halt and then drop, miss or press pieces. Sounds, camera calls and notes are read
 * back from recorded text, so checks often remember where that text ended before an action.
 */
#include <cmath>

#include "carousel_fixture.h"
#include "game/clips/puzzles/shape_piece.h"

namespace carousel_test {
namespace {

// The three halts, the ride and the closing, in one run.
TEST_F(CarouselTest, ThreeRightDropsThenTheRideAndDoneHalfASecondAfterItsOver) {
  // The tray stays hidden until the first halt, although it already exists as a child and has a
  // position to press on.
  EXPECT_FALSE(box1()->visible());
  rt.advanceBy(500);
  EXPECT_EQ(mv->currentFrame(), 1) << "the carousel waits for work()";
  // A press where the tray will be finds nothing.
  rt.press(centreOf(*box1()));
  rt.release(rt.stage().pointer());
  EXPECT_FALSE(event->dragged());

  start();
  EXPECT_EQ(event->nowid(), 1);
  EXPECT_FALSE(event->recbox());
  const int haltFrames[] = {32, 67, 135};
  for (int halt = 1; halt <= 3; ++halt) {
    SCOPED_TRACE("halt " + std::to_string(halt));
    // Steps the clock by 10 ms until the halt offers its pieces, so the frame is checked within 10
    // ms of the stop.
    ASSERT_TRUE(runUntil([&] { return event->offering(); }));
    EXPECT_EQ(mv->currentFrame(), haltFrames[halt - 1]);
    EXPECT_FALSE(mv->isPlaying());
    EXPECT_TRUE(box1()->visible());
    EXPECT_EQ(box1()->alpha(), 1);
    EXPECT_EQ(box1()->currentFrame(), halt);
    const auto r = right();
    ASSERT_TRUE(r);
    // The pieces pop up from scale 0, and the 520 ms below take them to full size. Dropping
    // earlier would use a piece that is still growing.
    EXPECT_EQ(r->scaleX(), 0);
    rt.advanceBy(520);
    EXPECT_DOUBLE_EQ(r->scaleX(), 1);
    EXPECT_DOUBLE_EQ(r->scaleY(), 1);
    const auto target = event->recbox();
    ASSERT_TRUE(target);
    // The target belongs to the horse of this halt, so each round must find a different clip.
    EXPECT_EQ(target.get(), mv->child<rt::MovieClip>("horse" + std::to_string(halt))->getChildByName("recMc").get());
    EXPECT_EQ(target->currentFrame(), 1);

    const game::ShapeWords words = game::ShapePiece::wordsOf(*r);
    ASSERT_FALSE(words.color.empty());
    // Marks the end of the log so far, so that played() below sees this halt's sounds and not
    // those of earlier ones.
    const std::size_t from = lines.size();
    // Taken before the drop: afterwards the carousel moves on and carries the target with it.
    const rt::Point aim = centreOf(*target);
    hand.dropOn(*r, *target);
    const rt::Point dropped = centreOf(*r);
    EXPECT_FALSE(event->offering());
    EXPECT_EQ(target->currentFrame(), 2);
    EXPECT_EQ(event->nowid(), halt + 1);
    EXPECT_EQ(played("games", from), Strings{"done1"});
    rt.advanceBy(250);
    EXPECT_TRUE(played("man", from).empty()) << "the voice waits 0.3 s";
    rt.advanceBy(100);
    // 350 ms after the drop, past the 0.3 s wait; the check at 250 ms shows that the voice did not
    // start early.
    EXPECT_EQ(played("man", from), Strings{words.color});
    rt.advanceBy(200);
    EXPECT_NEAR(r->scaleX(), CarouselEvent::kFlightScale, 1e-9);
    EXPECT_EQ(r->alpha(), 0);
    // Flown by what lay between its centre and the target's at the drop.
    EXPECT_NEAR(centreOf(*r).x - dropped.x, aim.x - dropped.x, 1);
    EXPECT_NEAR(centreOf(*r).y - dropped.y, aim.y - dropped.y, 1);
    // The third drop has no further halt, so the clip stays where it is and its hold is checked
    // after the loop.
    if (halt < 3) {
      EXPECT_TRUE(mv->isPlaying()) << "on toward the next halt";
      rt.advanceBy(500);
      // 250 + 100 + 200 + 500 = 1050 ms since the drop, just past the fade's 1 s.
      EXPECT_NEAR(box1()->alpha(), 0, 1e-9) << "faded in 1 s";
      ASSERT_TRUE(runUntil([&] { return played("man", from).size() == 2; }, 3000));
      EXPECT_EQ(played("man", from), (Strings{words.color, words.shape}));
    }
  }

  // Held on the third horse for 2 s, zooming out, then the ride from 215.
  EXPECT_EQ(cameraCalls(), Strings{"setCamera(0.6)"});
  EXPECT_EQ(mv->currentFrame(), 135);
  EXPECT_FALSE(mv->isPlaying());
  // With the 250, 100 and 200 ms of the last round, the test has stepped 1950 ms since the drop,
  // so the clip must still stand; it has to leave within the next 200 ms.
  rt.advanceBy(1400);  // 2 s since the drop
  EXPECT_EQ(mv->currentFrame(), 135);
  ASSERT_TRUE(runUntil([&] { return mv->currentFrame() != 135; }, 200));
  EXPECT_EQ(mv->currentFrame(), CarouselEvent::kRideFrame);
  EXPECT_TRUE(rabbit->visible());

  ASSERT_TRUE(runUntil([&] { return mv->currentFrame() >= 216; }));
  EXPECT_EQ(cameraCalls(), (Strings{"setCamera(0.6)", "moveCameraByMc(rect2)"}));
  EXPECT_FALSE(rabbit->visible()) << "the carousel's own rabbit rides";
  const double markerStart = event->getChildByName("rect2")->x();

  ASSERT_TRUE(runUntil([&] { return mv->currentFrame() >= 749; }));
  EXPECT_EQ(cameraCalls(), (Strings{"setCamera(0.6)", "moveCameraByMc(rect2)", "moveCameraByMc(rect2)"}));
  EXPECT_EQ(event->getChildByName("rect2")->x(), CarouselEvent::kMarkerEndX);
  // Makes sure the marker really moved, as the check above would also pass if it had started at
  // its end position.
  EXPECT_NE(markerStart, CarouselEvent::kMarkerEndX);

  ASSERT_TRUE(runUntil([&] { return mv->currentFrame() == 806; }));
  const std::int64_t overAt = rt.now();
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_TRUE(rabbit->visible());
  EXPECT_TRUE(doneAt.empty());
  EXPECT_TRUE(box1()->visible()) << "hidden only at done";
  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }, 1000));
  // Both times are seen through a clock that moves in steps, hence the tolerance of 15 ms.
  EXPECT_NEAR(static_cast<double>(doneAt[0] - overAt), 500, 15);
  // These two flags were stored by the listener while the event ran, so they show the state at
  // done and not what came later.
  EXPECT_TRUE(rabbitVisibleAtDone);
  EXPECT_FALSE(trayVisibleAtDone);
  EXPECT_EQ(ordered(), (Strings{"done", "analytics 完成游乐场-旋转木马"}));
  EXPECT_EQ(mv->currentFrame(), 807) << "stepped on past the ride's end";
  EXPECT_EQ(event->parent(), layer.get());
  EXPECT_EQ(rabbit->currentLabel(), "walk") << "no pose is set";
  rt.advanceBy(3000);
  EXPECT_EQ(doneAt.size(), 1u);
  EXPECT_EQ(cameraCalls().size(), 3u);
}

TEST_F(CarouselTest, TheAnalyticsNameIsTheCarousels) {
  EXPECT_STREQ(CarouselEvent::kAnalyticsName, "完成游乐场-旋转木马");
  EXPECT_EQ(event->analyticsName(), "完成游乐场-旋转木马");
}

TEST_F(CarouselTest, APressLiftsThePieceByHalfItsHeightAndRaisesIt) {
  start();
  toHalt();
  const auto r = right();
  const auto tray = box1();
  // The piece must not be on top already, or the check after the press would prove nothing.
  ASSERT_NE(tray->getChildIndex(r.get()), tray->numChildren() - 1);
  // Pressed away from the centre, to show that the piece jumps to the pointer and does not keep
  // the distance at which it was gripped.
  rt.press({centreOf(*r).x + 20, centreOf(*r).y + 25});
  EXPECT_EQ(tray->getChildIndex(r.get()), tray->numChildren() - 1);
  // Read in the tray's own coordinates, the same ones as the piece's x and y. A piece 80 high, for
  // example, is placed 40 above the pointer.
  const rt::Point f = tray->mousePosition();
  EXPECT_NEAR(r->x(), f.x, 1e-9);
  EXPECT_NEAR(r->y(), f.y - r->height() / 2, 1e-9);
  rt.move({900, 400});
  const rt::Point g = tray->mousePosition();
  EXPECT_NEAR(r->x(), g.x, 1e-9);
  EXPECT_NEAR(r->y(), g.y - r->height() / 2, 1e-9);
  rt.release(rt.stage().pointer());
}

// Misses: the piece flies home to its starting rotation and can be dragged again.
TEST_F(CarouselTest, AWrongPieceOnTheTargetNeverTurnsAndFliesHome) {
  start();
  toHalt();
  const auto w = wrong();
  ASSERT_TRUE(w);
  w->setRotation(20);
  // The stored value has to match the rotation set above, because the clip returns a piece to this
  // property. At 20 degrees a turn toward 0 would be visible.
  w->setProp(CarouselEvent::kInitRotation, 20);
  const rt::Point home{w->x(), w->y()};
  const std::size_t from = lines.size();
  hand.dropOn(*w, *event->recbox());
  EXPECT_EQ(w->name(), "t2");
  EXPECT_TRUE(event->offering());
  // Longer than the 1 s a turn takes, so a turn started by mistake would have finished and show
  // here.
  rt.advanceBy(1100);
  EXPECT_DOUBLE_EQ(w->rotation(), 20) << "never turned";
  EXPECT_DOUBLE_EQ(w->x(), home.x);
  EXPECT_DOUBLE_EQ(w->y(), home.y);
  EXPECT_TRUE(event->offering());
  EXPECT_EQ(event->recbox()->currentFrame(), 1);
  EXPECT_TRUE(played("games", from).empty());
  EXPECT_EQ(event->nowid(), 1);
}

TEST_F(CarouselTest, RightPieceTurnsOnTouchingTheTargetAndBackHomeAfterAMissThenTurnsAgain) {
  start();
  ASSERT_TRUE(runUntil([&] { return event->offering(); }));
  rt.advanceBy(600);
  const auto r = right();
  const auto target = event->recbox();
  r->setRotation(40);
  r->setProp(CarouselEvent::kInitRotation, 40);
  const rt::Point home{r->x(), r->y()};
  // The second round shows that a miss resets everything: the piece must turn from 40 again and
  // not count as already turned.
  for (int drag = 1; drag <= 2; ++drag) {
    SCOPED_TRACE("drag " + std::to_string(drag));
    rt.press(centreOf(*r));
    hand.carryTo(*r, centreOf(*target));
    hand.nudge();
    EXPECT_TRUE(r->propTrue(CarouselEvent::kTurned));
    rt.advanceBy(500);
    // Halfway through the turn the angle must lie strictly between both ends, which rules out a
    // jump.
    EXPECT_GT(r->rotation(), 0) << "a 1 s turn";
    EXPECT_LT(r->rotation(), 40);
    rt.advanceBy(600);
    EXPECT_NEAR(r->rotation(), 0, 1e-9);
    // Beside the target: a miss.
    const rt::Rect t = target->stageBounds();
    // A full piece width plus 40 beyond the target's right edge, so the two cannot overlap
    // wherever the piece is held.
    rt.move({t.right() + r->stageBounds().width + 40, rt.stage().pointer().y});
    ASSERT_FALSE(r->hitTestObject(*target));
    rt.release(rt.stage().pointer());
    EXPECT_FALSE(r->propTrue(CarouselEvent::kTurned));
    rt.advanceBy(520);
    EXPECT_DOUBLE_EQ(r->x(), home.x);
    EXPECT_DOUBLE_EQ(r->y(), home.y);
    EXPECT_DOUBLE_EQ(r->rotation(), 40) << "back to its starting rotation";
    EXPECT_TRUE(event->offering());
  }
}

TEST_F(CarouselTest, AfterARightDropNoPieceTakesAPressUntilTheNextHaltShowsAFreshSet) {
  start();
  toHalt();
  const auto placed = right();
  const auto other = wrong();
  hand.dropOn(*placed, *event->recbox());
  ASSERT_FALSE(event->offering());
  // Both the placed piece and one that was never used are tried, since the whole tray must be
  // closed and not just the piece that landed.
  for (const auto& p : {placed, other}) {
    const rt::Point before{p->x(), p->y()};
    rt.press(centreOf(*p));
    rt.move({300, 300});
    EXPECT_FALSE(event->dragged()) << p->name();
    EXPECT_EQ(p->x(), before.x);
    EXPECT_EQ(p->y(), before.y);
    rt.release(rt.stage().pointer());
  }
  // The next halt: a fresh set, at alpha 1, the old pieces gone.
  ASSERT_TRUE(runUntil([&] { return event->offering(); }));
  EXPECT_EQ(box1()->alpha(), 1);
  EXPECT_EQ(placed->parent(), nullptr);
  EXPECT_EQ(other->parent(), nullptr);
  EXPECT_EQ(box1()->numChildren(), 3);
  // The new right piece has the same name as the old one, so the objects are compared to show that
  // it was made anew.
  EXPECT_NE(right().get(), placed.get());
  rt.advanceBy(600);
  EXPECT_EQ(box1()->alpha(), 1) << "no fade left running";
  rt.press(centreOf(*wrong()));
  EXPECT_TRUE(event->dragged());
  rt.release(rt.stage().pointer());
}

// A halt that comes while the tray still fades shows it at once.
TEST_F(CarouselTest, AHaltCancelsTheTraysFade) {
  start();
  toHalt();
  hand.dropOn(*right(), *event->recbox());
  rt.advanceBy(300);
  ASSERT_GT(box1()->alpha(), 0);
  ASSERT_LT(box1()->alpha(), 1);
  // The second halt is on frame 67. Going to 66 and stepping once reaches it while the fade, 300
  // ms into its 1 s, is still under way.
  mv->gotoAndStop(66);
  rt.call([&] { mv->nextFrame(); });  // on to the second halt now
  EXPECT_TRUE(event->offering());
  EXPECT_EQ(box1()->alpha(), 1);
  // Longer than the 700 ms the fade had left, so a fade that was still running would have lowered
  // the alpha by now.
  rt.advanceBy(1000);
  EXPECT_EQ(box1()->alpha(), 1);
}

TEST_F(CarouselTest, ASecondWorkIsIgnoredAndLogged) {
  start();
  const std::size_t from = lines.size();
  rt.call([&] { event->work(); });
  bool logged = false;
  for (const std::string& l : traced({"log"}, from)) logged |= l.find("started twice") != std::string::npos;
  EXPECT_TRUE(logged);
  // TearDown() expects no log lines about this clip, so the one provoked here is cut off once it
  // has been checked.
  lines.resize(from);  // the log line names the clip
}

// The stand-in art: the tray and each halt's target on screen, the tray to
// the right of the carousel, the pieces apart from one another.
TEST_F(CarouselTest, TheTrayAndTheTargetsLieOnScreenAndApart) {
  start();
  for (int halt = 1; halt <= 3; ++halt) {
    SCOPED_TRACE("halt " + std::to_string(halt));
    toHalt();
    const rt::Rect t = event->recbox()->stageBounds();
    EXPECT_GE(t.left(), 0);
    EXPECT_LE(t.right(), 1920);
    EXPECT_GE(t.top(), 0);
    EXPECT_LE(t.bottom(), 1080);
    std::vector<rt::Rect> seen;
    for (const auto& p : box1()->children()) {
      const rt::Rect b = p->stageBounds();
      EXPECT_GE(b.left(), 0) << p->name();
      EXPECT_LE(b.right(), 1920) << p->name();
      EXPECT_GE(b.top(), 0) << p->name();
      EXPECT_LE(b.bottom(), 1080) << p->name();
      EXPECT_GT(b.left(), t.right() + 100) << p->name();
      // Each piece is compared with those before it, which covers every pair once.
      for (const rt::Rect& o : seen) EXPECT_FALSE(b.intersects(o)) << p->name();
      seen.push_back(b);
    }
    // The right drop sends the carousel on, so the next round finds the following halt.
    hand.dropOn(*right(), *event->recbox());
  }
}

}  // namespace
}  // namespace carousel_test
