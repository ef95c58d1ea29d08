/*
 * Plays finger presses, moves and lifts on a simulated stage and checks where a SlideCtrller puts
 * the page after each 40 ms frame. The fixture turns heights in the holder's units into stage
 * points, feeds them to the runtime and then runs frames, since a move shows on the page only once
 * a frame has passed. From there the cases follow a page through its states: dragged, gliding
 * after a lift within the bounds, or returning after a lift beyond them. Expected positions are
 * worked out by hand from the finger's distance, so they depend on the 25 frames a second set in
 * the fixture.
 */
#include "game/controller/slide_ctrller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/core/ticker.h"
#include "runtime/core/container.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"

namespace {

using game::SlideCtrller;

// A tall page in a holder that is moved and scaled, so that positions and
// finger moves are in the holder's units, not the stage's. Frames come every
// 40 ms, and the ticker follows them.
class SlideTest : public ::testing::Test {
 protected:
  // At 25 frames a second each frame is 40 ms, the divisor behind each speed expected below. With
  // the holder at (100, 50) and scale 2, finger(300) is the stage point (300, 650), and 40 holder
  // units are 80 stage units.
  SlideTest() : rt(rt::Runtime::Options{1920, 1080, 25}) {
    holder = rt.make<rt::Sprite>();
    holder->setPosition(100, 50);
    holder->setScale(2);
    rt.stage().addChild(holder);
    view = rt.make<rt::Sprite>();
    auto page = rt.make<rt::Shape>();
    page->graphics().drawRect(0, -3000, 300, 6000, {0x88aacc});
    view->addChild(page);
    holder->addChild(view);
    rt.get<game::Ticker>().init(holder);
  }

  // Puts the view at initVal first, so a test that makes several scrollers in a loop starts each
  // one from the same place, whatever the last one left behind.
  std::shared_ptr<SlideCtrller> scroller(double initVal, double minVal, double maxVal) {
    view->setY(initVal);
    return SlideCtrller::create(view, "y", initVal, minVal, maxVal);
  }
  // The finger, at a height in the holder's units.
  rt::Point finger(double y) const { return holder->localToGlobal({100, y}); }
  void press(double y) { rt.press(finger(y)); }
  void moveTo(double y) { rt.move(finger(y)); }
  void release(double y) { rt.release(finger(y)); }
  void frame() { rt.runFrames(1); }
  // One displayed frame with the finger moved to y.
  void dragTo(double y) {
    moveTo(y);
    frame();
  }
  // The page's positions over the next frames.
  std::vector<double> framesOfY(int n) {
    std::vector<double> ys;
    for (int i = 0; i < n; ++i) {
      frame();
      ys.push_back(view->y());
    }
    return ys;
  }

  // Declared before the sprites and so destroyed after them. The member shares its name with the
  // namespace, but a name before :: is looked up only among namespaces and types, so rt::Sprite
  // still resolves.
  rt::Runtime rt;
  std::shared_ptr<rt::Sprite> holder;
  std::shared_ptr<rt::Sprite> view;
};

TEST_F(SlideTest, ThePageFollowsTheFingerOncePerFrameAndAtHalfRateAtItsBounds) {
  auto s = scroller(-500, -1000, 0);
  press(300);
  moveTo(260);
  EXPECT_DOUBLE_EQ(view->y(), -500) << "moves wait for the next displayed frame";
  frame();
  EXPECT_DOUBLE_EQ(view->y(), -540);
  // Speed is the old position minus the new one, per millisecond: (-500 + 540) / 40 = 1, positive
  // when the page goes up. The next move, 500 down, gives -12.5.
  EXPECT_DOUBLE_EQ(s->scrollSpeed(), 1) << "40 units up in 40 ms";
  dragTo(760);
  EXPECT_DOUBLE_EQ(view->y(), -40);
  EXPECT_DOUBLE_EQ(s->scrollSpeed(), -500.0 / 40);
  // The rate depends on where the page stood before the move, not on where it lands: from -40 the
  // full 100 units count, giving 60. The next 100 start beyond maxVal and count 50.
  dragTo(860);
  EXPECT_DOUBLE_EQ(view->y(), 60) << "from within the bounds the whole way, onto the bound and past it";
  dragTo(960);
  EXPECT_DOUBLE_EQ(view->y(), 110) << "beyond the bound: half";
  dragTo(760);
  EXPECT_DOUBLE_EQ(view->y(), 10) << "back toward the bound: half as well";
  // Starting at 10, still beyond maxVal, the whole way of 1760 is halved to 880, though most of it
  // lies within the bounds: 10 - 880 = -870.
  dragTo(-1000);
  EXPECT_DOUBLE_EQ(view->y(), -870);
  dragTo(-1200);
  EXPECT_DOUBLE_EQ(view->y(), -1070) << "the position was not yet at minVal";
  dragTo(-1300);
  EXPECT_DOUBLE_EQ(view->y(), -1120);
}

TEST_F(SlideTest, ALetGoBeyondABoundSpringsBackInThreeTenthsOfASecond) {
  struct Case {
    double to;
    double bound;
  };
  for (const auto& c : {Case{400, 0}, Case{-1200, -1000}}) {
    SCOPED_TRACE(c.to);
    auto s = scroller(-500, -1000, 0);
    press(300);
    frame();
    dragTo(300 + (c.to + 500));  // reaches the bound at full rate, then half
    const double out = view->y();
    ASSERT_TRUE(c.bound == 0 ? out > 0 : out < -1000) << out;
    release(0);  // wherever the finger is let go
    EXPECT_FALSE(s->dragging());
    // Eight frames are 320 ms, the first whole number of frames past the 300 ms of the return;
    // ys[3] is the position after 160 ms, about halfway.
    const auto ys = framesOfY(8);
    EXPECT_FALSE(s->gliding());
    EXPECT_LT(std::min(out, c.bound), ys[3]) << "on its way at 160 ms";
    EXPECT_LT(ys[3], std::max(out, c.bound)) << "on its way at 160 ms";
    EXPECT_DOUBLE_EQ(ys[7], c.bound) << "there by 300 ms";
    dragTo(0);
    EXPECT_DOUBLE_EQ(view->y(), c.bound) << "the finger is up: no more moves";
  }
}

TEST_F(SlideTest, ALetGoWithinTheBoundsGlidesWithTheSpeedDecayingByEachBroadcast) {
  auto s = scroller(-500, -5000, 5000);
  press(300);
  frame();
  dragTo(260);
  release(260);
  ASSERT_TRUE(s->gliding());
  const auto ys = framesOfY(16);
  // 40, 28, 19.6, ... : 13 steps, then under 10 units a second.
  EXPECT_NEAR(ys[0], -580, 1e-9);
  EXPECT_NEAR(ys[1], -608, 1e-9);
  EXPECT_NEAR(ys[2], -627.6, 1e-9);
  // Each step covers speed times 40 ms and the speed then falls to 0.7 of itself, so the way is a
  // geometric sum: 40 * (1 - 0.7^13) / 0.3 = 132.04. After 12 steps the speed is 0.0138 units a
  // millisecond, after 13 it is 0.0097, below the 0.01 at which the glide ends.
  EXPECT_NEAR(ys[12], -540 - 40 * (1 - std::pow(0.7, 13)) / 0.3, 1e-9);
  EXPECT_NEAR(ys[12], -672.04, 0.01);
  EXPECT_FALSE(s->gliding());
  EXPECT_DOUBLE_EQ(ys[15], ys[12]);
  EXPECT_NE(ys[11], ys[12]);
}

TEST_F(SlideTest, TheGlideHasTheSpeedOfTheLastFrameBeforeTheLetGo) {
  auto s = scroller(-500, -1000, 0);
  press(300);
  frame();
  dragTo(200);
  // A frame without a move brings the speed to 0, so the earlier 100 units in 40 ms leave no glide
  // behind.
  frame();  // the finger stood still for one frame
  release(200);
  const auto ys = framesOfY(4);
  EXPECT_DOUBLE_EQ(ys[3], -600);
  EXPECT_FALSE(s->gliding());
}

TEST_F(SlideTest, AGlideEndsOnTheBoundItWouldPass) {
  auto s = scroller(-500, -600, 0);
  press(300);
  frame();
  dragTo(220);  // 2 units a millisecond toward minVal
  release(220);
  // At speed 2 the step would be 80 units, from -580 to -660; it is cut at minVal and the glide
  // ends in that same frame.
  frame();
  EXPECT_DOUBLE_EQ(view->y(), -600);
  EXPECT_FALSE(s->gliding());
}

TEST_F(SlideTest, APressStopsAGlideAtOnceButNotAReturn) {
  auto s = scroller(-500, -5000, 0);
  press(300);
  frame();
  dragTo(200);
  release(200);
  frame();
  const double gliding = view->y();
  press(200);
  EXPECT_FALSE(s->gliding());
  const auto held = framesOfY(3);
  EXPECT_DOUBLE_EQ(held[2], gliding);
  release(200);

  // The first scroller was let go after three still frames, so it has no glide left that could
  // move the shared view while the second one takes over.
  s = scroller(-500, -1000, 0);
  press(300);
  frame();
  dragTo(1000);
  ASSERT_GT(view->y(), 0);
  release(1000);
  press(500);  // held still during the return
  const auto back = framesOfY(8);
  EXPECT_DOUBLE_EQ(back[7], 0) << "the return sets the position until it ends";
  release(500);
}

TEST_F(SlideTest, TheGlideStandsStillWhileTheTickerIsPaused) {
  auto s = scroller(-500, -5000, 5000);
  press(300);
  frame();
  dragTo(260);
  release(260);
  auto& ticker = rt.get<game::Ticker>();
  ticker.setPaused(true);
  EXPECT_DOUBLE_EQ(framesOfY(5)[4], -540);
  ticker.setPaused(false);
  frame();
  // Counting the five paused frames too would give 240 ms and -780 instead of -580.
  EXPECT_NEAR(view->y(), -580, 1e-9) << "goes on where it stood, with the frame's own dt";
}

TEST_F(SlideTest, RightAfterAResetOntoABoundTheFirstMoveIsAtHalfRate) {
  auto s = scroller(0, -1000, 0);
  // Moves the view behind the scroller's back; reset() brings it back to initVal, here 0 and equal
  // to maxVal. Standing exactly on the bound already counts as being at it, so 40 units of finger
  // move the page 20.
  view->setY(-700);
  s->reset();
  EXPECT_DOUBLE_EQ(view->y(), 0);
  press(300);
  frame();
  dragTo(260);
  EXPECT_DOUBLE_EQ(view->y(), -20);
  dragTo(220);
  EXPECT_DOUBLE_EQ(view->y(), -60) << "within the bounds again";
}

TEST_F(SlideTest, WithContentShorterThanItsWindowEveryPositionIsAtABound) {
  struct Case {
    double fingerTo;
    double released;
    double returned;
  };
  // minVal 200 above maxVal 0: below minVal goes back to it, all else to maxVal.
  for (const auto& c : {Case{500, 100, 200}, Case{800, 250, 0}, Case{200, -50, 200}}) {
    SCOPED_TRACE(c.fingerTo);
    auto s = scroller(0, 200, 0);
    press(300);
    frame();
    dragTo(c.fingerTo);
    EXPECT_DOUBLE_EQ(view->y(), c.released);
    release(c.fingerTo);
    EXPECT_FALSE(s->gliding());
    EXPECT_DOUBLE_EQ(framesOfY(8)[7], c.returned);
  }
}

TEST_F(SlideTest, TheDragEndsWhereverOrHoweverTheFingerIsLifted) {
  auto s = scroller(-500, -1000, 0);
  press(300);
  frame();
  rt.cancelTouch();  // lifted outside the window
  EXPECT_FALSE(s->dragging());
  press(300);
  frame();
  moveTo(-400);  // off the page's holder
  // In stage units, above and to the left of the holder's origin at (100, 50), so the lift must be
  // noticed without the finger being over the page.
  rt.release({5, 5});
  EXPECT_FALSE(s->dragging());
  const double y = view->y();
  dragTo(100);
  EXPECT_DOUBLE_EQ(view->y(), y);
}

TEST_F(SlideTest, AlongXTheSameRulesHold) {
  view->setX(-50);
  auto s = SlideCtrller::create(view, "x", -50, -100, 0);
  const rt::Point start = holder->localToGlobal({100, 100});
  rt.press(start);
  rt.runFrames(1);
  rt.move(holder->localToGlobal({80, 100}));
  rt.runFrames(1);
  EXPECT_DOUBLE_EQ(view->x(), -70);
  EXPECT_DOUBLE_EQ(view->y(), 0);
  rt.move(holder->localToGlobal({0, 100}));
  rt.runFrames(1);
  // From -70, within the bounds, the 80 units count in full and end 50 past minVal; the lift then
  // returns the page to -100.
  EXPECT_DOUBLE_EQ(view->x(), -150);
  rt.release(holder->localToGlobal({0, 100}));
  rt.runFrames(8);
  EXPECT_DOUBLE_EQ(view->x(), -100);
}

TEST_F(SlideTest, BadArgumentsAreRefusedAndAScrollerMayGoMidDrag) {
  EXPECT_THROW(SlideCtrller::create(view, "z", 0, -10, 0), rt::Error);
  EXPECT_THROW(SlideCtrller::create(nullptr, "y", 0, -10, 0), rt::Error);
  EXPECT_THROW(SlideCtrller::create(std::make_shared<rt::Sprite>(), "y", 0, -10, 0), rt::Error)
      << "a view outside the runtime";
  auto s = scroller(-500, -1000, 0);
  press(300);
  frame();
  dragTo(200);
  // This resets the shared_ptr, dropping the test's hold on the scroller, and is not the
  // scroller's own reset(). The page must stay at the -600 reached before it, with later moves and
  // the lift finding nothing to act on.
  s.reset();
  dragTo(100);
  release(100);
  frame();
  EXPECT_DOUBLE_EQ(view->y(), -600);
}

}  // namespace
