// The land's scrolling tick: the horizontal band, the vertical pan, the
// zoom, pausing, arrival and the appending of pieces.
#include <cmath>

#include "land_world_fixture.h"

namespace landtest {
namespace {

// One tick's moves, measured across it.
struct Moves {
  double rabbit = 0;  // the rabbit's x, scene units
  double road = 0;    // a road point's x, scene units
  double scene = 0;   // the scene's x
  double dt = 0;
};

class LandWalk : public LandWorldTest {
 protected:
  Moves oneTick() {
    const auto pot = world->lists().pots.back();
    const double r = rabbit().x(), p = pot->x(), sc = scene().x();
    const std::int64_t t = s().ttime;
    tick();
    return {rabbit().x() - r, pot->x() - p, scene().x() - sc, (s().ttime - t) / 41.7};
  }
};

TEST_F(LandWalk, TheRabbitWalksLeftOfTheBandTheRoadScrollsInsideItAndTheViewCatchesUpRightOfIt) {
  walking();
  struct Case {
    const char* where;
    double stageX;
    bool rabbitWalks, roadScrolls, viewMoves;
  };
  for (const Case& c : {Case{"left of 3W/7", 700, true, false, false}, Case{"inside the band", 960, false, true, false},
                        Case{"right of 4W/7", 1300, false, true, true}}) {
    SCOPED_TRACE(c.where);
    rabbit().setX(c.stageX - scene().x());
    const Moves m = oneTick();
    const double stride = 15 * m.dt;
    EXPECT_NEAR(m.rabbit, c.rabbitWalks ? stride : 0, 1e-9);
    EXPECT_NEAR(m.road, c.roadScrolls ? -stride : 0, 1e-9);
    EXPECT_NEAR(m.scene, c.viewMoves ? -stride : 0, 1e-9);
  }
}

TEST_F(LandWalk, WhileTheSceneLockHoldsTheViewDoesNotCatchUp) {
  walking();
  finish(start("e_a", "e_bear"));
  ASSERT_TRUE(s().sceneLock);
  rt.advanceBy(2100);  // the framing move is over
  rabbit().setX(1300 - scene().x());
  const Moves m = oneTick();
  EXPECT_NEAR(m.scene, 0, 1e-9);
  EXPECT_NEAR(m.road, -15 * m.dt, 1e-9) << "the older background still reaches far right: the road scrolls";
}

TEST_F(LandWalk, ThePanAcceleratesByATenthATickOutsideTheBandAndStartsAgainFromNothingInsideIt) {
  walking();
  for (double stageY : {300.0, 800.0}) {
    SCOPED_TRACE(stageY);
    rabbit().setY(stageY - scene().y());
    const double y0 = scene().y();
    tick();
    EXPECT_DOUBLE_EQ(scene().y(), y0) << "the first tick outside moves by nothing";
    EXPECT_NEAR(s().cameraVy, 0.1, 1e-12);
    const double y1 = scene().y();
    const std::int64_t t = s().ttime;
    tick();
    const double dt = (s().ttime - t) / 41.7;
    EXPECT_NEAR(scene().y() - y1, (stageY < 540 ? 0.1 : -0.1) * dt, 1e-9);
    EXPECT_NEAR(s().cameraVy, 0.2, 1e-12);
    rabbit().setY(540 - scene().y());
    tick();
    EXPECT_EQ(s().cameraVy, 0);
  }
}

TEST_F(LandWalk, TheZoomStepsBySixtiethsAboutTheBottomCentreAndSnapsTwoStepsEarly) {
  walking();
  const rt::Point bottomCentre{960, 1080};
  const rt::Point under = scene().globalToLocal(bottomCentre);
  world->setCamera(0.7);
  tick();
  EXPECT_NEAR(scene().scaleX(), 1 - 0.3 / 60, 1e-12);
  EXPECT_NEAR(scene().scaleY(), 1 - 0.3 / 60, 1e-12);
  const rt::Point after = scene().localToGlobal(under);
  EXPECT_NEAR(after.x, bottomCentre.x, 1e-6);
  EXPECT_NEAR(after.y, bottomCentre.y, 1e-6);
  int ticks = 1;
  while (scene().scaleX() != 0.7 && ticks < 100) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 58) << "at 0.71 the target lies within two steps";
  EXPECT_EQ(s().cameraSpeed, 0);
}

TEST_F(LandWalk, TheFirstTickAfterATenSecondPauseMovesByTwentyMilliseconds) {
  walking();
  rabbit().setX(500 - scene().x());  // left of the band: the rabbit itself walks
  const std::int64_t last = s().ttime;
  world->pauseGame();
  const double x = rabbit().x();
  rt.advanceBy(last + 10000 - rt.now());
  EXPECT_EQ(rabbit().x(), x) << "nothing moves while paused";
  world->continueGame();
  tick();
  EXPECT_NEAR(rabbit().x() - x, 15 * 20 / 41.7, 1e-9);
}

TEST_F(LandWalk, OnAVerticalLegTheRabbitArrivesOnceItHasPassedThePoint) {
  // Straight up from the first point before the walk starts.
  const auto road = world->layers().roadLayer;
  road->getChildByName("r_0")->setPosition(400, 600);
  road->getChildByName("r_1")->setPosition(400, 300);
  rt.advanceBy(1010);
  ASSERT_TRUE(world->walking());
  EXPECT_EQ(s().vx, 0);
  EXPECT_EQ(s().vy, -15);
  ASSERT_TRUE(runUntil([&] { return s().nowPot && s().nowPot->name() == "r_1"; }, 5000));
  EXPECT_LT(rabbit().y(), 300);
  EXPECT_GT(rabbit().y(), 280);
  EXPECT_EQ(s().nextPot->name(), "r_2") << "and aims at the next point";
}

TEST_F(LandWalk, PiecesTwoToEightJoinOnTheRightOverlappingByTenAndAnEighthCallAddsNothing) {
  walking();
  EXPECT_EQ(pieces(), 1);
  for (int n = 3; n <= 8; ++n) {
    const double right = world->layers().bgLayer->getBounds(scene()).right();
    world->addnewScene();
    const auto bg = world->layers().bgLayer->getChildAt(0);
    EXPECT_NEAR(bg->getBounds(scene()).left(), right - 10, 1e-9) << "LT" << n;
    EXPECT_NEAR(scene().getChildAt(scene().numChildren() - 1)->y(), s().sceneYs[n - 2], 1e-9);
  }
  EXPECT_EQ(pieces(), 7);
  world->addnewScene();
  EXPECT_EQ(pieces(), 7);
  EXPECT_EQ(s().sceneID, 9);
}

TEST_F(LandWalk, TheOpeningPansFromTheTopToTwentyBelowTheBottomAndTheWalkStartsAfterASecond) {
  EXPECT_NEAR(scene().getBounds(*world).top(), 0, 1e-6) << "the scene's top on the screen's top";
  rt.advanceBy(990);
  EXPECT_FALSE(world->walking());
  rt.advanceBy(20);
  EXPECT_TRUE(world->walking());
  EXPECT_EQ(pieces(), 1) << "SCENE2's place is taken by the first piece";
  rt.advanceBy(2100);
  // LT2 was added during the pan; the pan's end was set by the world's own scene.
  EXPECT_NEAR(scene().y(), 1100 - 1160, 1e-6);
}

}  // namespace
}  // namespace landtest
