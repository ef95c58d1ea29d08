// The follow camera's band and catch-up, its vertical limits, and the zoom
// about the stage's bottom centre.
#include <gtest/gtest.h>

#include "engine/world_fixture.h"

namespace enginetest {
namespace {

// The rabbit walks right at 20 per step on the level (vx 20, vy 0), the scene
// at (0, 0); the case puts the rabbit so that, after the tick's move, it
// stands at p on the stage.
struct FollowCase {
  const char* name;
  StageSize stage;
  double ax, ay;  // catch-up flags before the tick
  rt::Point p;
  double cameraVx, axAfter;
  double cameraVy, ayAfter;
};

// With the vertical target line at 3.5 sevenths: L = 540, band 462.9 to 617.1;
// horizontally 822.9 to 1097.1 on 1920, 411.4 to 548.6 on 960.
const FollowCase kFollowCases[] = {
    {"inside the band", {}, 0, 0, {1000, 560}, -20, 0, 0, 0},
    {"left of it and above", {}, 0, 0, {700, 400}, -20 + 13, 0.5, 7, 0.5},
    {"right of it and below", {}, 0, 0, {1200, 700}, -20 - 12, -0.5, -8, -0.5},
    {"catching up from the left and the top", {}, 0.5, 0.5, {900, 500}, -20 + 3, 0.5, 2, 0.5},
    {"caught up from the left and the top", {}, 0.5, 0.5, {961, 541}, -20, 0, 0, 0},
    {"catching up from the right and the bottom", {}, -0.5, -0.5, {1000, 560}, -20 - 2, -0.5, -1, -0.5},
    {"caught up from the right and the bottom", {}, -0.5, -0.5, {959, 539}, -20, 0, 0, 0},
    // On a narrow stage the first pull is at least 5 (480 - 400 = 80 gives only 4).
    {"small stage, just left", {960, 540, 0.5}, 0, 0, {400, 270}, -20 + 5, 0.5, 0, 0},
    {"small stage, just right", {960, 540, 0.5}, 0, 0, {560, 270}, -20 - 5, -0.5, 0, 0},
};

TEST(FollowCamera, BandAndCatchUpOnEachSide) {
  for (const FollowCase& c : kFollowCases) {
    SCOPED_TRACE(c.name);
    WorldRun run({}, c.stage);
    run.world->startWalk();
    run.world->setVerticalCenter(3.5);
    auto& s = run.s();
    s.vx = 20;
    s.vy = 0;
    s.vr = 0;
    s.nextPot = run.pot("r_end");  // far ahead: no arrival
    s.cameraVx = s.cameraVy = 0;
    s.ax = c.ax;
    s.ay = c.ay;
    const double scale = c.stage.rootScale;
    run.rabbit().setPosition(c.p.x / scale - 20 * kDt, c.p.y / scale);
    run.ticks(1);
    const rt::Point p = run.rabbit().localToGlobal({0, 0});
    ASSERT_NEAR(p.x, c.p.x, 1e-9);
    EXPECT_NEAR(s.cameraVx, c.cameraVx, 1e-9);
    EXPECT_EQ(s.ax, c.axAfter);
    EXPECT_NEAR(s.cameraVy, c.cameraVy, 1e-9);
    EXPECT_EQ(s.ay, c.ayAfter);
    // The velocities act from the next tick.
    EXPECT_DOUBLE_EQ(run.scene().x(), 0);
    const double y = run.scene().y();
    run.ticks(1);
    EXPECT_NEAR(run.scene().x(), c.cameraVx * kDt, 1e-9);
    if (c.cameraVy == 0) {
      EXPECT_DOUBLE_EQ(run.scene().y(), y);
    }
  }
}

// TSCENE1's background spans y -400 to 1480 in the scene; the case puts its
// top or bottom edge on the stage (H 1080) and gives the camera a velocity.
TEST(FollowCamera, VerticalLimitsKeepTheBackgroundOverTheStage) {
  struct Case {
    const char* name;
    game::WorldParams params;
    double cameraVy;
    double bgTop;  // on the stage
    bool manualing;
    bool moves;
  };
  const double bottom = 1480 + 400;  // bgTop + this = the bottom edge
  const Case cases[] = {
      {"down, top at one step", game::oceanParams(), 5, -5, false, true},
      {"down, top within a step", game::oceanParams(), 5, -4.9, false, false},
      {"up, bottom at one step", game::oceanParams(), -5, 1085 - bottom, false, true},
      {"up, bottom within a step", game::oceanParams(), -5, 1084.9 - bottom, false, false},
      {"island, up, keeps 2H/5 below", game::islandParams(), -5, 1085 - bottom, false, false},
      {"island, up, with 2H/5 below", game::islandParams(), -5, 1085 + 432 - bottom, false, true},
      {"manual, room enough", game::oceanParams(), 5, -100, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun run({.params = c.params});
    run.world->startWalk();
    auto& s = run.s();
    s.nextPot = run.pot("r_end");
    s.manualing = c.manualing;
    s.cameraVy = c.cameraVy;
    run.scene().setY(c.bgTop + 400);
    ASSERT_NEAR(run.world->layers().bgLayer->stageBounds().top(), c.bgTop, 1e-9);
    run.ticks(1);
    EXPECT_NEAR(run.scene().y(), c.bgTop + 400 + (c.moves ? c.cameraVy * kDt : 0), 1e-9);
  }
}

TEST(FollowCamera, ZoomKeepsTheBottomCentreAndSnapsWithinTwoSteps) {
  struct Case {
    const char* world;
    game::WorldParams params;
    StageSize stage;
    int ticksToTarget;  // 1 - k x 0.4 / steps lies within two steps of 0.6 from k = steps - 2 on
  };
  const Case cases[] = {
      {"ocean", game::oceanParams(), {}, 58},
      {"park", game::parkParams(), {}, 118},
      {"island, small stage", game::islandParams(), {960, 540, 0.5}, 118},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    WorldRun run({.params = c.params}, c.stage);
    run.world->startWalk();
    run.s().onEvent = true;  // only the zoom runs
    run.scene().setPosition(-300, -200);
    const rt::Point anchor{c.stage.width / 2.0, static_cast<double>(c.stage.height)};
    const rt::Point under = run.scene().globalToLocal(anchor);
    run.world->setCamera(0.6);
    run.ticks(c.ticksToTarget - 1);
    EXPECT_NE(run.s().cameraSpeed, 0);
    // Three steps short: the next step lands within two and snaps.
    EXPECT_NEAR(run.scene().scaleX(), 0.6 + 3 * 0.4 / c.params.zoomSteps, 1e-9);
    run.ticks(1);
    EXPECT_EQ(run.s().cameraSpeed, 0);
    EXPECT_EQ(run.scene().scaleX(), 0.6);
    EXPECT_EQ(run.scene().scaleY(), 0.6);
    const rt::Point now = run.scene().globalToLocal(anchor);
    EXPECT_NEAR(now.x, under.x, 1e-6);
    EXPECT_NEAR(now.y, under.y, 1e-6);
  }
}

TEST(FollowCamera, ANewZoomTargetReplacesTheOldAndThePresentScaleStopsIt) {
  WorldRun run;
  run.world->startWalk();
  run.s().onEvent = true;
  run.world->setCamera(0.6);
  run.ticks(30);
  const double at = run.scene().scaleX();
  run.world->setCamera(at);
  run.ticks(10);
  EXPECT_EQ(run.s().cameraSpeed, 0);
  EXPECT_DOUBLE_EQ(run.scene().scaleX(), at);
  run.world->setCamera(1.2);
  EXPECT_DOUBLE_EQ(run.s().cameraSpeed, (1.2 - at) / 120);
}

}  // namespace
}  // namespace enginetest
