// The cue rules as the members' holders meet them.
#include "cue_fixture.h"
#include "runtime/core/container.h"

namespace {

using Strings = std::vector<std::string>;

struct ArrivalCase {
  std::string anim;
  int restsOn;  // where the holder finds it stopped
  int target;   // reached by a step when restsOn + 1, else by a jump
  std::string event;
};

TEST_F(CueTest, AHolderHearsTheCueOfTheFrameItStepsOrJumpsToOnlyIfItListenedFirst) {
  const std::vector<ArrivalCase> cases = {
      {"GiftAnim", 132, 133, "start"},     // the third segment, stepped into from its stop
      {"DinoThrowAnim", 1, 230, "move"},   // a jump straight onto the cue
  };
  for (const auto& c : cases) {
    for (const bool listenFirst : {true, false}) {
      SCOPED_TRACE(c.anim + (listenFirst ? " listening first" : " listening after"));
      heard.clear();
      auto anim = show(c.anim);
      anim->gotoAndStop(c.restsOn);
      if (listenFirst) hear(*anim, c.event);
      if (c.target == c.restsOn + 1)
        anim->nextFrame();
      else
        anim->gotoAndStop(c.target);
      if (!listenFirst) hear(*anim, c.event);
      anim->play();
      run.rt.runFrames(5);
      EXPECT_EQ(heard, listenFirst ? Strings{c.event + "@" + std::to_string(c.target)} : Strings{})
          << "the cue ran inside the request";
      run.rt.stage().removeChild(anim.get());
    }
  }
}

struct RestartCase {
  std::string anim;
  int cueFrame;
  std::string event;
  bool restartHolds;  // stop then report: a play from the handler holds
};

// The holder plays the animation on from inside its handler.

TEST_F(CueTest, ARestartFromTheHandlerHoldsOnlyWhenTheStopCameFirst) {
  const std::vector<RestartCase> cases = {
      {"WheelTurnAnim", 670, "over", false}, {"DinoEggAnim", 146, "over1", false},
      {"OneShotRengAnim", 123, "over", false}, {"StageDoorAnim", 20, "over", true},
      {"ShipwreckShipAnim", 75, "over", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anim);
    auto anim = show(c.anim);
    anim->gotoAndStop(c.cueFrame - 1);
    bool reported = false;
    anim->addEventListener(c.event, {}, [&](rt::Event&) {
      reported = true;
      anim->play();
    });
    anim->play();
    run.rt.runFrames(1);
    ASSERT_TRUE(reported);
    EXPECT_EQ(anim->currentFrame(), c.cueFrame);
    EXPECT_EQ(anim->isPlaying(), c.restartHolds);
  }
}

TEST_F(CueTest, BearHappyWrapsToItsFirstFrameAndRestsThereAndReplaysByAJumpToIt) {
  auto bear = show("BearHappyAnim");
  hear(*bear, "over");
  run.rt.runFrames(3);
  EXPECT_EQ(bear->currentFrame(), 1) << "it waits on frame 1";
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    bear->gotoAndPlay(1);  // the frame it shows: runs no cue, only plays
    playUntil(*bear, 77);
    EXPECT_TRUE(bear->isPlaying()) << "no stop with its last report";
    run.rt.runFrames(1);
    EXPECT_EQ(bear->currentFrame(), 1);
    EXPECT_FALSE(bear->isPlaying());
    run.rt.runFrames(10);
    EXPECT_EQ(bear->currentFrame(), 1);
  }
  EXPECT_EQ(heard, (Strings{"over@77", "over@77"}));
}

TEST_F(CueTest, AReplayRunsOnceToItsEndAndRestsOnFrameOneReportingNothing) {
  auto replay = show("BearReactionAnim");
  run.rt.runFrames(5);
  EXPECT_EQ(sounds, Strings{}) << "it waits until played";
  replay->play();
  run.rt.runFrames(replay->totalFrames());
  EXPECT_EQ(replay->currentFrame(), 1);
  EXPECT_FALSE(replay->isPlaying());
  EXPECT_EQ(sounds, Strings{"play warn qm2 loops=0"});
}

TEST_F(CueTest, SelfHidingAnimationsHideThemselvesOnTheirCue) {
  auto star = show("StatueStarAnim");
  EXPECT_FALSE(star->visible()) << "it waits hidden on frame 1";
  star->setVisible(true);  // the holder shows and plays it
  star->play();
  run.rt.runFrames(star->totalFrames() - 1);
  EXPECT_TRUE(star->visible());
  run.rt.runFrames(1);
  EXPECT_EQ(star->currentFrame(), 1);
  EXPECT_FALSE(star->visible()) << "after the wrap";
  EXPECT_FALSE(star->isPlaying());

  auto luo = show("LuoIntroAnim");
  hear(*luo, "over");
  playUntil(*luo, 60);
  EXPECT_FALSE(luo->visible());
  EXPECT_FALSE(luo->isPlaying());
  EXPECT_EQ(heard, Strings{"over@36"});
}

TEST_F(CueTest, LoopingAnimationsRunTheirCuesOnEveryPass) {
  auto think = show("ThinkAhaAnim");
  hear(*think, "over");
  run.rt.runFrames(3 * think->totalFrames());
  EXPECT_EQ(heard, (Strings{"over@72", "over@72", "over@72"}));
  EXPECT_TRUE(think->isPlaying());
  run.rt.stage().removeChild(think.get());

  // The honey loop goes back to 40, past its sound on 39, which plays once.
  auto honey = show("HoneyLoopAnim");
  sounds.clear();
  run.rt.runFrames(129 + 3 * 90);
  EXPECT_EQ(sounds, Strings{"play warn qm3 loops=0"});
  EXPECT_GE(honey->currentFrame(), 40);
}

TEST_F(CueTest, MarkersReportBubblingEventsToTheSceneThatHoldsThem) {
  struct MarkerCase {
    std::string anim;
    std::string event;
    int frame;
  };
  for (const auto& c : std::vector<MarkerCase>{{"PositionMarker", "position", 1}, {"ParkOpeningAnim", "rabbit_in", 116}}) {
    SCOPED_TRACE(c.anim);
    auto scene = run.rt.make<rt::Sprite>();
    auto layer = run.rt.make<rt::Sprite>();
    scene->addChild(layer);
    run.rt.stage().addChild(scene);
    std::vector<rt::EventDispatcher*> targets;
    scene->addEventListener(c.event, {}, [&](rt::Event& e) { targets.push_back(e.target); });
    // As a scene piece's child is moved into the scene's layer before its first-frame script.
    auto marker = run.rt.library().create(c.anim);
    layer->addChild(marker);
    run.rt.flushScripts();
    if (c.frame > 1) {
      marker->play();
      playUntil(*marker, c.frame);
      run.rt.runFrames(3);
      EXPECT_FALSE(marker->isPlaying());
    }
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], marker.get());
  }
}

}  // namespace
