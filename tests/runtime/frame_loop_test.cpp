// The order of work inside and between frames.
#include <gtest/gtest.h>

#include "fixture.h"
#include "runtime/core/event_types.h"

namespace {

using fixture::clip;

TEST(FrameLoop, PhaseOrderInOneFrame) {
  rt::Runtime rt;
  std::vector<std::string> order;
  rt.library().addSymbol(clip("Anim", 3));
  auto anim = rt.library().create("Anim");
  anim->addFrameScript(2, [&] { order.push_back("script"); });
  rt.stage().addChild(anim);
  rt.addFrameHook([&] { order.push_back("hook"); });
  // The clip is still on frame 1 here and reaches frame 2, where its script waits, later in the
  // same turn of the loop.
  anim->addEventListener(rt::ev::kEnterFrame, {}, [&](rt::Event&) {
    order.push_back(anim->currentFrame() == 1 ? "enterFrame before advance" : "enterFrame late");
  });
  rt.setRenderHook([&] { order.push_back("render"); });
  rt.runFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "enterFrame before advance", "script", "render"}));
}

TEST(FrameLoop, FramesAtTheNominalRateAndTimersBetweenThem) {
  rt::Runtime rt;
  std::vector<std::string> order;
  rt.addFrameHook([&] { order.push_back("frame@" + std::to_string(rt.now())); });
  rt.scheduler().schedule(41, [&] { order.push_back("timer@" + std::to_string(rt.now())); });
  rt.scheduler().schedule(83, [&] { order.push_back("timerA@83"); });
  rt.scheduler().schedule(83, [&] { order.push_back("timerB@83"); });
  // The first frame falls at floor(41.67) = 41 and the second at floor(83.33) = 83; the third, at
  // 125, lies past 100. The clock still ends at 100 and not at the last frame.
  rt.advanceBy(100);
  EXPECT_EQ(order, (std::vector<std::string>{"timer@41", "frame@41", "timerA@83", "timerB@83", "frame@83"}))
      << "frames at floor(k * 1000 / 24); a timer due with a frame runs before it, equal times in creation order";
  EXPECT_EQ(rt.now(), 100);
  EXPECT_EQ(rt.framesRun(), 2);
}

TEST(FrameLoop, TimerSetAtNowWaitsForTheNextTurn) {
  rt::Runtime rt;
  bool ran = false;
  rt.scheduler().schedule(5, [&] {
    // The time asked for is the one already being served, and running it in the same turn would
    // let such timers hold the clock.
    rt.scheduler().schedule(rt.now(), [&] { ran = true; });
    EXPECT_FALSE(ran);
  });
  rt.advanceBy(5);
  EXPECT_FALSE(ran) << "made during a turn, it waits for the next millisecond";
  rt.advanceBy(1);
  EXPECT_TRUE(ran);
}

TEST(FrameLoop, ATimerThatKeepsSchedulingItselfNowLetsTheClockMove) {
  rt::Runtime rt;
  int runs = 0;
  // The function reaches itself by reference, so it has to outlive its last run. It runs at 0 and
  // then once at each of 1 to 100, which makes 101.
  std::function<void()> again = [&] {
    ++runs;
    rt.scheduler().schedule(rt.now(), again);
  };
  rt.scheduler().schedule(0, again);
  rt.advanceBy(100);
  EXPECT_EQ(rt.framesRun(), 2);
  EXPECT_EQ(runs, 101) << "once per millisecond";
}

TEST(FrameLoop, OwnedTimerOfAGoneObjectNeverFires) {
  rt::Runtime rt;
  bool fired = false;
  auto owner = rt.make<rt::Sprite>();
  rt.scheduler().schedule(10, [&] { fired = true; }, owner);
  // Passing the owner to the timer does not keep it alive, so by 10 ms it is gone and the call is
  // skipped.
  owner.reset();
  rt.advanceBy(20);
  EXPECT_FALSE(fired);
}

TEST(FrameLoop, OnlyClipsOnTheStageAdvance) {
  rt::Runtime rt;
  rt.library().addSymbol(clip("Anim", 5));
  auto on = rt.library().create("Anim");
  auto off = rt.library().create("Anim");
  auto hidden = rt.library().create("Anim");
  hidden->setVisible(false);
  rt.stage().addChild(on);
  rt.stage().addChild(hidden);
  rt.runFrames(2);
  EXPECT_EQ(on->currentFrame(), 3);
  EXPECT_EQ(hidden->currentFrame(), 3) << "visibility does not stop a timeline";
  EXPECT_EQ(off->currentFrame(), 1);
}

TEST(FrameLoop, AClipMadeDuringAFrameShowsItsFirstFrameBeforeItMoves) {
  rt::Runtime rt;
  rt.library().addSymbol(clip("Anim", 5));
  rt::MovieClipPtr made;
  rt.addFrameHook([&] {
    // The hook runs in each frame, and this keeps it to one clip. The clip joins before timelines
    // move in that same frame and still has to stay on frame 1.
    if (made) return;
    made = rt.library().create("Anim");
    rt.stage().addChild(made);
  });
  rt.runFrames(1);
  EXPECT_EQ(made->currentFrame(), 1);
  rt.runFrames(1);
  EXPECT_EQ(made->currentFrame(), 2);
}

TEST(FrameLoop, ErrorsInScriptsAndTimersAreLoggedAndTheLoopGoesOn) {
  rt::Runtime rt;
  fixture::TraceLog trace(rt);
  rt.library().addSymbol(clip("Anim", 3));
  auto anim = rt.library().create("Anim");
  anim->addFrameScript(2, [] { throw std::runtime_error("script broke"); });
  rt.stage().addChild(anim);
  rt.scheduler().schedule(1, [] { throw std::runtime_error("timer broke"); });
  // Frames fall at 41, 83, 125 and 166, so the script on frame 2 breaks in the first of them and
  // three more must follow.
  rt.advanceBy(200);
  EXPECT_TRUE(trace.contains("script broke"));
  EXPECT_TRUE(trace.contains("timer broke"));
  EXPECT_GE(rt.framesRun(), 4);
}

TEST(FrameLoop, DroppingLateFramesSkipsABurst) {
  rt::Runtime rt;
  int frames = 0;
  rt.addFrameHook([&] { ++frames; });
  // Ten seconds at 24 frames a second would be 240 frames; this call, made before the advance,
  // lets the late ones go.
  rt.dropLateFrames(10'000);
  rt.advanceTo(10'000);
  EXPECT_LE(frames, 4);
}

}  // namespace
