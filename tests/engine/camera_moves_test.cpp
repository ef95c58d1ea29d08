// Camera tweens, alignments, the adjust pan, jumps and re-aiming.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world_fixture.h"

namespace enginetest {
namespace {

std::shared_ptr<rt::Sprite> spot(WorldRun& run, double x, double y) {
  auto mc = run.rt.make<rt::Sprite>();
  mc->setPosition(x, y);
  run.world->layers().frontLayer->addChild(mc);
  return mc;
}

// A small stage (960 x 540, root scale 0.5) so that stage pixels and
// world-clip units differ. The scene's lowest content is TSCENE1's
// background at 1480, 740 on the stage; the view's middle is (960, 540).
TEST(CameraMoves, MoveCameraByMcCentresTheClipButKeepsTheSceneBottomDown) {
  struct Case {
    const char* name;
    game::WorldParams params;
    rt::Point mc;
    rt::Point moved;
    bool holdsZoom;
  };
  const Case cases[] = {
      // dy -360 leaves the bottom at 740 - 180 = 560 px, below the stage's 540.
      {"bottom stays below", game::oceanParams(), {2000, 900}, {-1040, -360}, false},
      // dy -660 would lift it to 410 px: it grows by 130 px = 260 units.
      {"bottom meets the stage's", game::oceanParams(), {2000, 1200}, {-1040, -400}, false},
      {"park holds the zoom", game::parkParams(), {2000, 900}, {-1040, -360}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun run({.params = c.params}, {960, 540, 0.5});
    run.world->moveCameraByMc(spot(run, c.mc.x, c.mc.y));
    EXPECT_EQ(run.world->cameraMoving(), c.holdsZoom);
    run.rt.advanceBy(2100);
    EXPECT_NEAR(run.scene().x(), c.moved.x, 1e-9);
    EXPECT_NEAR(run.scene().y(), c.moved.y, 1e-9);
    EXPECT_FALSE(run.world->cameraMoving());
  }
}

TEST(CameraMoves, PullCameraByMcZoomsWithTheClipsPointInPlace) {
  WorldRun run({}, {960, 540, 0.5});
  run.scene().setPosition(-500, -100);
  auto mc = spot(run, 1500, 700);
  const rt::Point before = mc->localToGlobal({0, 0});
  run.world->pullCameraByMc(mc, 3);
  EXPECT_FALSE(run.world->cameraMoving());
  EXPECT_EQ(run.scene().scaleX(), 1);  // measured at 3, put back
  run.rt.advanceBy(2100);
  EXPECT_DOUBLE_EQ(run.scene().scaleX(), 3);
  EXPECT_DOUBLE_EQ(run.scene().scaleY(), 3);
  const rt::Point after = mc->localToGlobal({0, 0});
  EXPECT_NEAR(after.x, before.x, 1e-6);
  EXPECT_NEAR(after.y, before.y, 1e-6);
}

// Background on the stage from y -400 to 1480 with the scene at (0, 0).
TEST(CameraMoves, AdjustPanDirectionsPerWorld) {
  struct Case {
    const char* name;
    game::WorldParams params;
    double sceneY;
    rt::Point target;  // on the stage
    rt::Point step;    // the scene's move in one 20 ms step
  };
  const Case cases[] = {
      {"park, right and down", game::parkParams(), 0, {1160, 740}, {-20, -20}},
      {"island, right and down", game::islandParams(), 0, {1160, 740}, {-20, -20}},
      {"park, never up", game::parkParams(), 0, {1160, 260}, {-20, 0}},
      {"island, up", game::islandParams(), 0, {1160, 260}, {-20, 10}},
      {"left and middle: no move", game::islandParams(), 0, {700, 500}, {0, 0}},
      // The background's bottom at 1090: 20 more would uncover the stage.
      {"down, background too short", game::islandParams(), -390, {960, 740}, {0, 0}},
      // Its top at -5: 10 more would uncover it.
      {"up, background too short", game::islandParams(), 395, {960, 260}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun run({.params = c.params});
    run.scene().setY(c.sceneY);
    auto mc = spot(run, c.target.x, c.target.y - c.sceneY);
    run.world->adjustByMc(mc);
    run.ticks(1);
    EXPECT_NEAR(run.scene().x(), c.step.x, 1e-9);
    EXPECT_NEAR(run.scene().y(), c.sceneY + c.step.y, 1e-9);
    EXPECT_TRUE(run.world->adjusting());
  }
}

TEST(CameraMoves, AdjustPanEndsByItselfOnlyOnTheIsland) {
  for (const auto& [params, keepsRunning] : {std::pair{game::islandParams(), false}, {game::parkParams(), true}}) {
    WorldRun run({.params = params});
    auto mc = spot(run, 1160, 740);
    run.world->adjustByMc(mc);
    run.ticks(1);
    mc->parent()->removeChild(mc.get());
    const double x = run.scene().x();
    run.ticks(2);
    EXPECT_EQ(run.world->adjusting(), keepsRunning);
    EXPECT_DOUBLE_EQ(run.scene().x(), x - (keepsRunning ? 2 * 20 : 0));
    run.world->stopAdjust();
    EXPECT_FALSE(run.world->adjusting());
  }
  // The ocean has no pan.
  WorldRun ocean({.params = game::oceanParams()});
  ocean.world->adjustByMc(spot(ocean, 1160, 740));
  EXPECT_FALSE(ocean.world->adjusting());
  EXPECT_TRUE(ocean.logged("has no adjustByMc"));
}

TEST(CameraMoves, AlignmentsInEachForm) {
  {
    WorldRun run({.params = game::oceanParams()}, {960, 540, 0.5});
    run.world->setSceneTop();
    EXPECT_DOUBLE_EQ(run.world->layers().scene->stageBounds().top(), 0);
    // The rabbit's feet (800 in the scene) 200 units above the bottom: y = 1080 - 200 - 800.
    run.world->moveSceneToBottom();
    EXPECT_TRUE(run.s().manualing);
    run.rt.advanceBy(3100);
    EXPECT_FALSE(run.s().manualing);
    EXPECT_NEAR(run.scene().y(), 80, 1e-9);
  }
  {
    WorldRun run({.params = game::islandParams()}, {960, 540, 0.5});
    run.s().manualing = true;
    run.world->moveSceneToBottom();
    EXPECT_FALSE(run.s().manualing);
    EXPECT_DOUBLE_EQ(run.world->layers().bgLayer->stageBounds().bottom(), 540);
    // 500 units left of the view's middle, x only.
    const double y = run.scene().y();
    run.world->moveCameraByMc3(run.world->layers().rabbit);
    EXPECT_DOUBLE_EQ(run.rabbit().localTo(*run.world, {0, 0}).x, 960 - 500);
    EXPECT_DOUBLE_EQ(run.scene().y(), y);
  }
}

// A leg of (310, -400) at speed 20: 20 x 310 / 506.06 = 12.25 per step
// horizontally, so 25.3 steps, 25 whole ones. (A leg of exactly 25 steps may
// come out at 24.999..., whose whole part is 24.)
const double kLeg = std::hypot(310, 400);
TEST(CameraMoves, DirectToNextPotJumpsAndAimsAtThePointAfter) {
  WorldRun run({.params = game::parkParams()});
  run.pot("r_a")->setPosition(1000, 800);
  run.pot("r_quick")->setPosition(1310, 400);
  run.pot("r_quick")->setRotation(10);
  run.world->startWalk();
  run.world->directToNextPot();
  EXPECT_EQ(run.s().nowPot->name(), "r_a");
  EXPECT_EQ(run.s().nextPot->name(), "r_quick");
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 1000);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 800);
  EXPECT_DOUBLE_EQ(run.rabbit().rotation(), -4);
  EXPECT_NEAR(run.s().vx, 20 * 310 / kLeg, 1e-12);
  EXPECT_NEAR(run.s().vy, -20 * 400 / kLeg, 1e-12);
  EXPECT_NEAR(run.s().vr, (10 - -4) / 25.0, 1e-12);
  // An event at the point jumped to is not started.
  EXPECT_EQ(run.world->hooks.size(), 0u);

  // From the point before the last: the road ends there.
  run.s().nextPot = run.pot("r_end");
  run.world->directToNextPot();
  EXPECT_TRUE(run.s().ended);
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 4400);

  WorldRun ocean({.params = game::oceanParams()});
  ocean.world->startWalk();
  ocean.world->directToNextPot();
  EXPECT_EQ(ocean.s().nowPot->name(), "r_start");
  EXPECT_TRUE(ocean.logged("has no directToNextPot"));
}

TEST(CameraMoves, RecalAimsFromWhereTheRabbitStands) {
  struct Case {
    const char* name;
    rt::Point rabbit;
    rt::Point next;
    double vx, vy, vr;
  };
  const Case cases[] = {
      {"a leg of 25 steps", {700, 800}, {1010, 400}, 20 * 310 / kLeg, -20 * 400 / kLeg, 6 / 25.0},
      // Less than one whole step to go horizontally: no rotation step.
      {"vertical", {1000, 800}, {1000, 400}, 0, -20, 0},
      {"shorter than a step", {999.9, 800}, {1000, 800}, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun run;
    run.world->startWalk();
    run.pot("r_a")->setPosition(c.next.x, c.next.y);
    run.pot("r_a")->setRotation(6);
    run.rabbit().setPosition(c.rabbit.x, c.rabbit.y);
    run.world->recal();
    EXPECT_NEAR(run.s().vx, c.vx, 1e-12);
    EXPECT_NEAR(run.s().vy, c.vy, 1e-12);
    EXPECT_DOUBLE_EQ(run.s().vr, c.vr);
    EXPECT_EQ(run.s().nowPot->name(), "r_start");
  }
}

}  // namespace
}  // namespace enginetest
