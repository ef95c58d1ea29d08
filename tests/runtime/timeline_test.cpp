// The frame-cue rules that the game's animations and their holders rely on.
#include <gtest/gtest.h>

#include "fixture.h"
#include "runtime/core/error.h"
#include "runtime/core/movie_clip.h"

using namespace fixture;

namespace {

// An animation that records its cues: frame scripts on 1, 5 and 10 (the last).
class CueClip : public rt::MovieClip {
 public:
  CueClip() {
    addFrameScript(1, [this] { log.push_back("f1"); });
    addFrameScript(5, [this] {
      log.push_back("f5");
      dispatchEvent("over");
      // Listeners of the event have run by now, so this stop overrides a play made by one of them.
      if (stopAfterReport) stop();
    });
    addFrameScript(10, [this] { log.push_back("f10"); });
  }
  std::vector<std::string> log;
  bool stopAfterReport = true;
};

struct TimelineTest : ::testing::Test {
  TimelineTest() {
    rt.library().addSymbol(clip("Cue", 10, {drawn("dot", box(0, 0, 10, 10))}, {{"five", 5}}));
    rt.library().bind<CueClip>("Cue");
  }
  std::shared_ptr<CueClip> makeOnStage() {
    auto c = rt.library().createAs<CueClip>("Cue");
    rt.stage().addChild(c);
    // Runs the frame 1 script now, so tests start with f1 in the log and clear it to see later
    // cues alone.
    rt.flushScripts();
    return c;
  }
  rt::Runtime rt;
};

TEST_F(TimelineTest, JumpRunsTargetScriptBeforeReturning) {
  auto c = makeOnStage();
  bool heard = false;
  c->addEventListener("over", {}, [&](rt::Event&) { heard = true; });
  c->gotoAndPlay("five");
  EXPECT_TRUE(heard) << "a holder that listens before the jump hears the cue";
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_FALSE(c->isPlaying()) << "the cue's stop came after the report";
}

TEST_F(TimelineTest, ReportThenStopStopsARestartFromTheHandler) {
  auto c = makeOnStage();
  c->addEventListener("over", {}, [&](rt::Event&) { c->play(); });
  c->gotoAndStop(4);
  c->play();
  rt.runFrames(1);
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_FALSE(c->isPlaying()) << "the stop after the report wins over the handler's play";
}

TEST_F(TimelineTest, StopThenReportLetsARestartHold) {
  auto c = makeOnStage();
  c->addFrameScript(5, [&] {
    // With the stop first, the handler's play has the last word, so the two frames go 4 to 5 and 5
    // to 6.
    c->stop();
    c->dispatchEvent("over");
  });
  c->addEventListener("over", {}, [&](rt::Event&) { c->play(); });
  c->gotoAndStop(5 - 1);
  c->play();
  rt.runFrames(2);
  EXPECT_EQ(c->currentFrame(), 6);
}

TEST_F(TimelineTest, JumpToShownFrameRunsNothingAndKeepsChildren) {
  auto c = makeOnStage();
  c->gotoAndStop(5);
  auto dot = c->getChildByName("dot");
  c->log.clear();
  c->gotoAndStop(5);
  // This changes the play state and nothing else. Had the frame 5 script run again, it would have
  // logged f5 and stopped the clip.
  c->gotoAndPlay(5);
  EXPECT_TRUE(c->log.empty());
  EXPECT_EQ(c->getChildByName("dot"), dot);
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(TimelineTest, SkippedFramesRunNothingAndEveryEntryRunsAgain) {
  auto c = makeOnStage();
  c->stopAfterReport = false;
  c->log.clear();
  c->gotoAndStop(10);
  c->gotoAndStop(5);
  // Leaving for frame 6, which has no script, is what makes the next jump to 5 a new entry. The
  // first jump, from 1 to 10, passes 5 without running it.
  c->gotoAndStop(6);
  c->gotoAndStop(5);
  EXPECT_EQ(c->log, (std::vector<std::string>{"f10", "f5", "f5"}));
}

TEST_F(TimelineTest, PlayingPastTheLastFrameWrapsAndRerunsFrameOne) {
  auto c = makeOnStage();
  c->stopAfterReport = false;
  c->gotoAndPlay(9);
  c->log.clear();
  // The first step reaches 10 and the second wraps to 1; the log was cleared after the jump, so f1
  // here comes from the wrap and not from creation.
  rt.runFrames(2);
  EXPECT_EQ(c->log, (std::vector<std::string>{"f10", "f1"}));
  EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(TimelineTest, NextFrameOnTheLastFrameDoesNothing) {
  auto c = makeOnStage();
  c->gotoAndStop(10);
  c->log.clear();
  c->nextFrame();
  EXPECT_EQ(c->currentFrame(), 10);
  EXPECT_TRUE(c->log.empty());
}

TEST_F(TimelineTest, UnknownLabelFailsNamingTheClip) {
  auto c = makeOnStage();
  try {
    c->gotoAndStop("nowhere");
    FAIL();
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Cue"), std::string::npos);
  }
}

TEST_F(TimelineTest, FrameOneScriptRunsOnceAfterCreationEvenWhenStopped) {
  auto c = rt.library().createAs<CueClip>("Cue");
  // The clip is stopped and not on the stage, yet its first script is still pending. The first
  // flush uses it up, so the second adds nothing.
  c->stop();
  EXPECT_TRUE(c->log.empty()) << "not inside the creating call";
  rt.flushScripts();
  EXPECT_EQ(c->log, std::vector<std::string>{"f1"});
  rt.flushScripts();
  EXPECT_EQ(c->log, std::vector<std::string>{"f1"});
}

TEST_F(TimelineTest, JumpBeforeTheFirstScriptReplacesIt) {
  auto c = rt.library().createAs<CueClip>("Cue");
  // The jump drops the pending f1, so after the flush f10 stands alone.
  c->gotoAndStop(10);
  rt.flushScripts();
  EXPECT_EQ(c->log, std::vector<std::string>{"f10"});
}

TEST_F(TimelineTest, OneFrameClipDoesNotWrapOntoItself) {
  int runs = 0;
  rt.library().addSymbol(clip("Still", 1));
  auto c = rt.library().create("Still");
  c->addFrameScript(1, [&] { ++runs; });
  rt.stage().addChild(c);
  // If going from 1 to 1 counted as an entry, the script would run again in these frames.
  rt.runFrames(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimelineTest, TopLevelCallRunsFirstScriptsOfClipsItMade) {
  std::shared_ptr<CueClip> made;
  // The test calls no flush: the runtime itself has to run the new clip's first script by the end
  // of the timer's turn.
  rt.scheduler().schedule(10, [&] { made = rt.library().createAs<CueClip>("Cue"); });
  rt.advanceBy(10);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->log, std::vector<std::string>{"f1"});
}

// Children placed over spans of the holder's frames.
struct SpanTest : ::testing::Test {
  SpanTest() {
    rt.library().addSymbol(clip("Anim", 3));
    // The spans overlap on frames 2 and 3, where both children are there; frames 5 and 6 have
    // neither.
    rt.library().addSymbol(clip("Holder", 6, {placed("a", "Anim", 1, 3), placed("b", "Anim", 2, 4, 50, 0)}));
    holder = rt.library().create("Holder");
    rt.stage().addChild(holder);
    rt.flushScripts();
  }
  rt::Runtime rt;
  rt::MovieClipPtr holder;
};

TEST_F(SpanTest, ChildrenKeepIdentityThroughTheirSpanAndAreRebuiltOnReentry) {
  holder->gotoAndStop(1);
  // Holding a here keeps the old object alive, so the child built later cannot get the same
  // address and pass for it.
  auto a = holder->getChildByName("a");
  ASSERT_TRUE(a);
  EXPECT_FALSE(holder->getChildByName("b"));
  holder->gotoAndStop(3);
  EXPECT_EQ(holder->getChildByName("a"), a);
  ASSERT_TRUE(holder->getChildByName("b")) << "a new frame's children exist when the jump returns";
  EXPECT_EQ(holder->getChildIndex(holder->getChildByName("b").get()), 1) << "placed above a";
  holder->gotoAndStop(5);
  EXPECT_FALSE(holder->getChildByName("a"));
  holder->gotoAndStop(2);
  ASSERT_TRUE(holder->getChildByName("a"));
  EXPECT_NE(holder->getChildByName("a"), a) << "a span entered again builds its child anew";
}

TEST_F(SpanTest, ChildRemovedOrMovedByCodeIsLeftAloneWithinItsSpan) {
  holder->gotoAndStop(2);
  auto a = holder->getChildByName("a");
  auto b = holder->getChildByName("b");
  // Code takes a child over in two ways: a is removed, b is given another parent. Frame 3 is
  // inside both spans, frame 6 outside both, and frame 1 begins a's span anew.
  holder->removeChild(a.get());
  auto elsewhere = rt.make<rt::Sprite>();
  rt.stage().addChild(elsewhere);
  elsewhere->addChild(b);
  holder->gotoAndStop(3);
  EXPECT_FALSE(holder->getChildByName("a")) << "not rebuilt within its span";
  holder->gotoAndStop(6);
  EXPECT_EQ(b->parent(), elsewhere.get()) << "the old parent does not touch a moved child";
  holder->gotoAndStop(1);
  EXPECT_TRUE(holder->getChildByName("a")) << "a new span builds it again";
}

TEST(TimelineOrder, ChildrenFirstScriptsRunBeforeTheParentsOnAJump) {
  rt::Runtime rt;
  std::vector<std::string> order;
  rt.library().addSymbol(clip("Kid", 1));
  rt.library().addSymbol(clip("Parent", 2, {placed("k", "Kid", 2, 2)}));
  auto parent = rt.library().create("Parent");
  rt.stage().addChild(parent);
  rt.flushScripts();
  // Frame scripts are registered per clip; give the kid's through the
  // parent's children once they exist.
  parent->addFrameScript(2, [&] {
    order.push_back("parent");
    auto kid = parent->child<rt::MovieClip>("k");
    ASSERT_TRUE(kid);
    EXPECT_EQ(kid->currentFrame(), 1);
  });
  // The kid is built when the parent enters frame 2, so binding its class this late, after the
  // parent exists, is still in time.
  rt.library().bindClass("Kid", [&] {
    auto k = std::make_shared<rt::MovieClip>();
    k->addFrameScript(1, [&order] { order.push_back("kid"); });
    return k;
  });
  parent->gotoAndStop(2);
  EXPECT_EQ(order, (std::vector<std::string>{"kid", "parent"}));
}

TEST(TimelineOrder, MovingChildFollowsKeyframesUntilCodeMovesIt) {
  rt::Runtime rt;
  rt::Placement p = drawn("m", box(0, 0, 10, 10), 1, 11);
  p.keyframes[0].tween = true;
  rt::Keyframe end;
  end.frame = 11;
  end.transform.x = 100;
  p.keyframes.push_back(end);
  rt.library().addSymbol(clip("Mover", 11, {p}));
  auto m = rt.library().create("Mover");
  rt.stage().addChild(m);
  // Frames 1 to 11 take x from 0 to 100, 10 a frame, so five steps end on frame 6 at 50.
  rt.runFrames(5);
  auto child = m->getChildByName("m");
  EXPECT_DOUBLE_EQ(child->x(), 50);
  // Setting x hands the child over to code; two more tweened frames would have put it at 70.
  child->setX(7);
  rt.runFrames(2);
  EXPECT_DOUBLE_EQ(child->x(), 7);
}

TEST(TimelineOrder, ScriptThatRemovesItsOwnClipIsSafe) {
  rt::Runtime rt;
  fixture::TraceLog trace(rt);
  rt.library().addSymbol(clip("Self", 3));
  auto c = rt.library().create("Self");
  rt.stage().addChild(c);
  rt::MovieClip* raw = c.get();
  // The script holds a plain pointer, because a shared one would make the clip own itself and weak
  // would not expire. After the reset below the stage is the last owner, so the clip must be kept
  // alive while its script removes it.
  c->addFrameScript(2, [&rt, raw] { rt.stage().removeChild(raw); });
  std::weak_ptr<rt::MovieClip> weak = c;
  c.reset();
  rt.runFrames(3);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(trace.contains("error"));
}

}  // namespace
