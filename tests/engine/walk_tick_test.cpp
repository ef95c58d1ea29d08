// The 20 ms walk tick: its order, arrival, pause and stop.
#include <gtest/gtest.h>

#include "engine/world_fixture.h"

namespace enginetest {
namespace {

std::vector<std::string> names(const std::vector<rt::DisplayObjectPtr>& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o->name());
  return out;
}

TEST(WalkTick, ZoomsDuringEventsButWaitsForACameraTween) {
  WorldRun run;
  run.world->startWalk();
  run.s().onEvent = true;
  run.world->setCamera(0.6);
  run.ticks(1);
  EXPECT_DOUBLE_EQ(run.scene().scaleX(), 1 - 0.4 / 120);
  EXPECT_DOUBLE_EQ(run.scene().scaleY(), 1 - 0.4 / 120);
  // The rabbit stands while the event runs.
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 960);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 800);

  run.world->moveCamera(0, 0, 1);
  const double held = run.scene().scaleX();
  run.ticks(40);
  EXPECT_TRUE(run.world->cameraMoving());
  EXPECT_DOUBLE_EQ(run.scene().scaleX(), held);
  run.rt.advanceBy(300);  // the tween has ended on a frame by now
  EXPECT_FALSE(run.world->cameraMoving());
  EXPECT_LT(run.scene().scaleX(), held);
}

TEST(WalkTick, ALockOfNHoldsTheCameraForNMinusOneWalkingTicks) {
  WorldRun run;
  run.world->startWalk();
  run.s().cameraLock = 3;
  const double x0 = run.scene().x();
  const double rabbit0 = run.rabbit().x();
  run.ticks(2);
  EXPECT_EQ(run.s().cameraLock, 1);
  EXPECT_DOUBLE_EQ(run.scene().x(), x0);
  EXPECT_GT(run.rabbit().x(), rabbit0);  // the rabbit walks meanwhile
  run.ticks(1);
  EXPECT_EQ(run.s().cameraLock, 0);
  // The scene moves by the velocity set at the start (-vx) in the tick that reaches 0.
  EXPECT_NEAR(run.scene().x(), x0 - run.s().vx * kDt, 1e-9);
}

TEST(WalkTick, CullsOnlyWhileWalking) {
  WorldRun run;
  run.world->startWalk();
  run.s().cameraLock = 100;  // keep the scene where the test puts it
  // minx is 0: the tree (right edge 130) and r_start (966) lie left of it.
  run.scene().setX(-1000);
  run.s().onEvent = true;
  run.ticks(3);
  EXPECT_EQ(run.world->lists().stuffs.size(), 10u);
  run.s().onEvent = false;
  run.ticks(1);
  EXPECT_EQ(run.world->lists().stuffs.size(), 8u);
  EXPECT_EQ(names(run.world->lists().pots).front(), "r_a");
  EXPECT_FALSE(run.world->layers().backLayer->getChildByName("tree"));
  EXPECT_FALSE(run.world->layers().roadLayer->getChildByName("r_start"));

  // An event clip that leaves the screen before its point is dropped from events.
  run.scene().setX(-2051);
  run.ticks(1);
  EXPECT_EQ(names(run.world->lists().events), (std::vector<std::string>{"e_cam", "eyeMc"}));
  EXPECT_EQ(names(run.world->lists().pots).front(), "r_b");
}

// A horizontal leg at speed 20 toward r_a (1500, 800): one tick carries the
// rabbit from `from` to 20 x dt further on.
TEST(WalkTick, ArrivalWithTheWorldsToleranceAndTheIslandsSnap) {
  struct Case {
    const char* world;
    game::WorldParams params;
    double shortBy;  // where the tick leaves the rabbit: 1500 - shortBy
    bool arrives;
    double rabbitX;  // after the tick
  };
  const Case cases[] = {
      {"ocean short", game::oceanParams(), 0.1, false, 1499.9},
      {"ocean over", game::oceanParams(), -0.5, true, 1500.5},
      {"park within 3", game::parkParams(), 0.1, true, 1499.9},
      {"park beyond 3", game::parkParams(), 0.2, false, 1499.8},
      {"island within 3", game::islandParams(), 0.1, true, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    WorldRun run({.params = c.params});
    auto ra = run.pot("r_a");
    ra->setY(800);
    run.world->startWalk();
    ASSERT_DOUBLE_EQ(run.s().vx, 20);
    ASSERT_DOUBLE_EQ(run.s().vy, 0);
    run.rabbit().setX(1500 - c.shortBy - 20 * kDt);
    run.ticks(1);
    EXPECT_NEAR(run.rabbit().x(), c.rabbitX, 1e-9);
    EXPECT_EQ(run.s().nowPot->name(), c.arrives ? "r_a" : "r_start");
    if (!c.arrives) continue;
    EXPECT_DOUBLE_EQ(run.rabbit().rotation(), -4);
    // Aimed from the point (not the rabbit) at r_quick (2000, 800): 25 steps to turn by 4.
    EXPECT_EQ(run.s().nextPot->name(), "r_quick");
    EXPECT_DOUBLE_EQ(run.s().vx, 20);
    EXPECT_DOUBLE_EQ(run.s().vr, 0.16);
    EXPECT_EQ(run.world->hooks.back(), "reached r_a");
  }
}

TEST(WalkTick, TheZoomPointZoomsOutAndTheLastPointEndsTheWalk) {
  WorldRun run;
  run.world->startWalk();
  auto qian = run.pot("r_a");
  qian->setName("r_qian_before");
  run.rabbit().setPosition(1500, 780);
  run.ticks(1);
  EXPECT_EQ(run.s().nowPot, qian);
  EXPECT_DOUBLE_EQ(run.s().cameraDesScale, 0.6);
  EXPECT_DOUBLE_EQ(run.s().cameraSpeed, -0.4 / 120);

  // Straight to the end of the road: the walk stops there for good, the zoom goes on.
  run.s().nextPot = run.pot("r_end");
  run.rabbit().setPosition(4400, 800);
  run.ticks(1);
  EXPECT_TRUE(run.s().ended);
  EXPECT_FALSE(run.s().nextPot);
  const double scale = run.scene().scaleX();
  run.ticks(5);
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 4400);
  EXPECT_LT(run.scene().scaleX(), scale);
  EXPECT_TRUE(run.world->walking());
}

TEST(WalkTick, PauseStopsTheTickAndContinueRestartsItsClock) {
  WorldRun run;
  run.world->startWalk();  // at 0
  run.world->setCamera(0.5);
  run.ticks(5);            // to 100
  run.world->pauseGame();
  const double x = run.rabbit().x();
  const double sceneX = run.scene().x();
  const double scale = run.scene().scaleX();
  run.world->moveCamera(100, 0, 1);
  run.rt.advanceTo(5110);
  // Nothing of the tick ran, but tweens went on.
  EXPECT_DOUBLE_EQ(run.rabbit().x(), x);
  EXPECT_DOUBLE_EQ(run.scene().scaleX(), scale);
  EXPECT_DOUBLE_EQ(run.scene().x(), sceneX + 100);
  run.world->continueGame();
  run.rt.advanceTo(5120);  // the next tick of the 20 ms beat
  EXPECT_NEAR(run.rabbit().x(), x + run.s().vx * 10 / 41.7, 1e-9);
}

TEST(WalkTick, StopWorkEndsTheWalkAndTheSceneListeners) {
  struct Case {
    const char* world;
    game::WorldParams params;
    bool clipsStop;
  };
  for (const Case& c : {Case{"ocean", game::oceanParams(), false}, Case{"park", game::parkParams(), true}}) {
    SCOPED_TRACE(c.world);
    WorldRun run({.params = c.params});
    // Before the walk has started it does no harm.
    run.world->stopWork();
    EXPECT_FALSE(run.world->walking());

    run.world->listenScene();
    run.world->startWalk();
    auto walkMc = run.rabbit().child<rt::MovieClip>("walkMc");
    walkMc->play();
    run.ticks(2);
    run.world->stopWork();
    const double x = run.rabbit().x();
    run.ticks(10);
    EXPECT_FALSE(run.world->walking());
    EXPECT_DOUBLE_EQ(run.rabbit().x(), x);
    EXPECT_EQ(walkMc->isPlaying(), !c.clipsStop);
    // "position" is no longer heard.
    rt::Event pos("position", true);
    run.event("e_cam")->dispatchEvent(pos);
    EXPECT_DOUBLE_EQ(run.rabbit().x(), x);
  }
}

TEST(WalkTick, NothingActsOnAWorldThatIsGone) {
  auto run = std::make_unique<WorldRun>();
  run->world->startWalk();
  run->world->adjustByMc(run->event("e_cam"));
  run->world->setCamera(0.5);
  run->world->findEvent("r_cam");  // its work() is due in 2 s
  run->world->stopWork();
  std::weak_ptr<TestWorld> gone = run->world;
  run->rt.root()->removeChild(run->world.get());
  run->world.reset();
  ASSERT_TRUE(gone.expired());
  run->rt.advanceBy(5000);
  EXPECT_FALSE(run->logged("work e_cam"));
}

}  // namespace
}  // namespace enginetest
