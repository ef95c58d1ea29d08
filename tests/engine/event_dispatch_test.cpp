// Finding, framing and starting event clips, their "done", and the bubbling
// events that clips send to the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world_fixture.h"
#include "game/clips/worlds/event_dispatch.h"

namespace enginetest {
namespace {

TEST(EventDispatch, TheKeyIsCutAtTwelveCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"r_quick", "e_quick"},
      {"r_qian_before", "e_qian_befor"},
      {"r_abcdefghij", "e_abcdefghij"},
      {"r_", "e_"},
      {"r", "e_"},
  };
  for (const auto& [pot, key] : cases) EXPECT_EQ(game::eventKey(pot), key) << pot;
}

TEST(EventDispatch, TheFirstRegisteredClipOfTheKeyStarts) {
  WorldRun run;
  run.world->addScene(1);  // a second e_quick, registered after e_cam
  auto first = run.event("e_quick");
  run.world->findEvent("r_quick");
  EXPECT_EQ(first->rabbit, run.world->layers().rabbit);
  run.rt.advanceBy(2100);
  EXPECT_EQ(first->works, 1);
  run.rt.advanceBy(600);  // its "done"
  auto second = run.event("e_quick");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->works, 0);
  EXPECT_FALSE(second->rabbit);

  // A point without a clip starts nothing; neither does a name that is no event clip.
  run.s().onEvent = false;
  run.world->findEvent("r_b");
  run.world->findEvent("yeMc");  // forms "e_Mc"
  auto& eye = *run.world->layers().frontLayer->getChildByName("eyeMc");
  eye.setName("e_eye");
  run.world->findEvent("r_eye");
  EXPECT_FALSE(run.s().onEvent);
  EXPECT_TRUE(run.logged("e_eye is no event clip"));
}

TEST(EventDispatch, StartDimsTheBackButtonFacesHoldsAndHandsOverTheRabbit) {
  WorldRun run;
  run.rabbit().setPosition(3600, 700);
  run.world->findEvent("r_cam");
  auto clip = run.event("e_cam");
  auto bt = run.btback();
  EXPECT_DOUBLE_EQ(bt->alpha(), 0.5);
  EXPECT_FALSE(bt->mouseEnabled());
  EXPECT_FALSE(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(bt)->mouseChildren());
  EXPECT_EQ(run.rabbit().scaleX(), 1);  // the clip lies right of it
  EXPECT_EQ(run.rabbit().currentLabel(), "hold1");
  EXPECT_FALSE(run.rabbit().isPlaying());
  EXPECT_TRUE(run.s().onEvent);
  EXPECT_EQ(clip->rabbit, run.world->layers().rabbit);
  EXPECT_EQ(run.world->hooks, (std::vector<std::string>{"pre e_cam"}));

  // Equal x faces left; the island does not turn the rabbit at all.
  WorldRun level;
  level.rabbit().setPosition(3700, 700);
  level.world->findEvent("r_cam");
  EXPECT_EQ(level.rabbit().scaleX(), -1);
  game::WorldParams island = game::islandParams();
  WorldRun noFacing({.params = island});
  noFacing.rabbit().setPosition(4000, 700);
  noFacing.world->findEvent("r_cam");
  EXPECT_EQ(noFacing.rabbit().scaleX(), 1);
}

TEST(EventDispatch, HoldKeepsTheWalkCyclesPhaseForKeepPhaseNames) {
  struct Case {
    const char* event;
    game::WorldParams params;
    const char* label;
    int walkFrame;
  };
  const Case cases[] = {
      {"e_weiba", game::oceanParams(), "hold1", 5},
      {"e_other", game::oceanParams(), "hold1", 1},
      // The park's "e_qiqiu" keeps the pose its pre-action chose.
      {"e_qiqiu", game::parkParams(), "walk1", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    WorldRun run({.params = c.params});
    run.event("e_cam")->setName(c.event);
    run.rabbit().child<rt::MovieClip>("walkMc")->gotoAndStop(5);
    run.world->findEvent(std::string("r_") + (c.event + 2));
    EXPECT_EQ(run.rabbit().currentLabel(), c.label);
    auto walk = run.rabbit().child<rt::MovieClip>("walkMc");
    EXPECT_EQ(walk->currentFrame(), c.walkFrame);
    if (std::string(c.event) == "e_weiba") {
      EXPECT_TRUE(walk->isPlaying());
    }
  }
}

// e_cam at (3700, 700) in the scene: the clip's bounds (with its eventRect and
// dmc) run x 3500..4010, y 490..700, its eventRect 3500..3660, 540..700. The
// rabbit at (3300, 700): 3260..3340, 600..700, its rectMc 3280..3320,
// 620..660. The scene at (-2000, -100); the background on the stage from
// -500 to 1380, so dy stays between -300 and 500.
TEST(EventDispatch, FramingCentresClipAndRabbitWithTheWorldsRects) {
  struct Case {
    const char* name;
    game::WorldParams params;
    StageSize stage;
    double rabbitY;
    rt::Point move;  // world-clip units
  };
  const Case cases[] = {
      // Union 3260..4010, 490..700: centre (3635, 595), on the stage (1635, 495).
      {"ocean: whole clip and rabbit", game::oceanParams(), {}, 700, {-675, 45}},
      {"ocean on a small stage", game::oceanParams(), {960, 540, 0.5}, 700, {-675, 45}},
      // eventRect and rectMc: 3280..3660, 540..700, centre (3470, 620).
      {"park: eventRect and rectMc", game::parkParams(), {}, 700, {-510, 20}},
      // eventRect and the whole rabbit: 3260..3660, centre (3460, 620).
      {"island: eventRect", game::islandParams(), {}, 700, {-500, 20}},
      // The rabbit low at 1450: union y 490..1450, centre 970, dy -530 clamped
      // to -300, where the background's bottom meets the stage's.
      {"ocean, clamped", game::oceanParams(), {}, 1450, {-675, -300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun run({.params = c.params}, c.stage);
    run.scene().setPosition(-2000, -100);
    run.rabbit().setPosition(3300, c.rabbitY);
    run.world->findEvent("r_cam");
    auto clip = run.event("e_cam");
    EXPECT_TRUE(run.world->cameraMoving());
    run.rt.advanceBy(1990);
    EXPECT_EQ(clip->works, 0);
    run.rt.advanceBy(100);
    EXPECT_EQ(clip->works, 1);
    EXPECT_NEAR(run.scene().x(), -2000 + c.move.x, 1e-9);
    EXPECT_NEAR(run.scene().y(), -100 + c.move.y, 1e-9);
  }
}

TEST(EventDispatch, NoMoveNeededStartsAtOnceAndStillHoldsTheZoom) {
  WorldRun run;
  // e_quick's own box (100 x 200, its middle 50 above its point) centred.
  run.scene().setPosition(960 - 2000, 540 - 750);
  run.rabbit().setPosition(2000, 800);
  run.world->findEvent("r_quick");
  EXPECT_EQ(run.event("e_quick")->works, 1);
  EXPECT_TRUE(run.world->cameraMoving());
  run.rt.advanceBy(1900);
  EXPECT_TRUE(run.world->cameraMoving());
  run.rt.advanceBy(200);
  EXPECT_FALSE(run.world->cameraMoving());
  EXPECT_DOUBLE_EQ(run.scene().x(), -1040);
}

TEST(EventDispatch, TheStageEventFramesItsDmc) {
  WorldRun run;
  run.world->addScene(4);  // r_tai (8500, 800), e_tai at (8700, 700), its dmc at (9000, 500)
  run.scene().setPosition(-7500, -100);
  run.rabbit().setPosition(8500, 800);
  run.world->findEvent("r_tai");
  auto clip = run.event("e_tai");
  EXPECT_EQ(clip->works, 0);  // the framing offsets still call for a move
  run.rt.advanceBy(2100);
  EXPECT_EQ(clip->works, 1);
  const rt::Point dmc = clip->getChildByName("dmc")->localToGlobal({0, 0});
  EXPECT_NEAR(dmc.x, 960, 1e-9);
  EXPECT_NEAR(dmc.y, 540, 1e-9);
}

TEST(EventDispatch, TheParksLateFramingMeasuresTwoSecondsAfterTheArrival) {
  WorldRun run({.params = game::parkParams()});
  auto clip = run.event("e_cam");
  clip->setName("e_qiqiu");
  run.rabbit().setPosition(3300, 700);
  run.world->findEvent("r_qiqiu");
  EXPECT_FALSE(run.world->cameraMoving());
  run.rt.advanceBy(2100);
  EXPECT_TRUE(run.world->cameraMoving());
  EXPECT_EQ(clip->works, 0);
  run.rt.advanceBy(2100);
  EXPECT_EQ(clip->works, 1);
}

TEST(EventDispatch, DoneHandsBackOnceAndASecondDoneIsIgnored) {
  WorldRun run({.params = game::oceanParams(), .script = testScript(20)});
  run.rabbit().setPosition(4000, 700);
  run.world->findEvent("r_cam");
  EXPECT_EQ(run.rabbit().scaleX(), -1);
  auto clip = run.event("e_cam");
  run.rt.advanceBy(2600);  // work() at 2 s, "done" 450 ms later
  EXPECT_EQ(run.btback()->alpha(), 1);
  EXPECT_TRUE(run.btback()->mouseEnabled());
  EXPECT_EQ(run.rabbit().scaleX(), 1);
  EXPECT_FALSE(run.event("e_cam"));
  EXPECT_TRUE(clip->parent());  // still shown in its layer
  EXPECT_EQ(run.s().cameraLock, 20);  // the ocean's lock after every event
  // The test world's reaction lets the walk on a second later.
  EXPECT_TRUE(run.s().onEvent);
  run.rt.advanceBy(1000);
  EXPECT_FALSE(run.s().onEvent);
  EXPECT_EQ(run.rabbit().currentLabel(), "walk1");

  run.s().cameraLock = 0;
  run.btback()->setAlpha(0.5);
  clip->finish();
  EXPECT_EQ(run.world->hooks, (std::vector<std::string>{"pre e_cam", "reaction e_cam"}));
  EXPECT_EQ(run.s().cameraLock, 0);
  EXPECT_EQ(run.btback()->alpha(), 0.5);
}

TEST(EventDispatch, ANameWithoutReactionLeavesTheWalkStoppedButTheWayOutOpen) {
  WorldRun run;
  run.world->react = [](const std::string&) {};
  run.world->findEvent("r_cam");
  run.rt.advanceBy(2600);
  EXPECT_TRUE(run.s().onEvent);
  EXPECT_EQ(run.btback()->alpha(), 1);
}

TEST(EventDispatch, PositionPutsTheRabbitOnTheMarkerAndReaimsIt) {
  WorldRun run;
  run.world->startWalk();
  run.s().vr = 0.3;
  run.rabbit().setVisible(false);
  run.world->addScene(3);  // its marker stands at (2100, 800)
  run.rt.flushScripts();
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 2100);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 800);
  EXPECT_TRUE(run.rabbit().visible());
  // Toward r_a (1500, 780) with the present speed; the rotation step stays.
  const double len = std::hypot(600, 20);
  EXPECT_NEAR(run.s().vx, -20 * 600 / len, 1e-12);
  EXPECT_NEAR(run.s().vy, -20 * 20 / len, 1e-12);
  EXPECT_EQ(run.s().vr, 0.3);
}

// On the small stage (960 x 540, root scale 0.5) a tree (60 x 160 from its
// foot) in the scene at (x, y) covers x/2 - 15 .. x/2 + 15, y/2 - 80 .. y/2.
TEST(EventDispatch, ManualSceneMovesByStagePixels) {
  struct Case {
    const char* name;
    rt::Point at;
    double scaleX;
    rt::Point move;
  };
  const Case cases[] = {
      {"below and right", {2000, 1200}, 1, {960 - 1015, 540 - 600}},
      {"left", {-40, 400}, 1, {50 - -35, 0}},
      // 2400 wide: left -120 wins over right 1080.
      {"both sides", {960, 400}, 40, {50 + 120, 0}},
      {"inside", {960, 400}, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldRun run({}, {960, 540, 0.5});
    auto tree = run.rt.library().create("TestTree");
    tree->setPosition(c.at.x, c.at.y);
    tree->setScaleX(c.scaleX);
    run.world->layers().frontLayer->addChild(tree);
    rt::Event e("manual_scene", true);
    tree->dispatchEvent(e);
    EXPECT_TRUE(run.world->cameraMoving());
    run.rt.advanceBy(2100);
    EXPECT_NEAR(run.scene().x(), c.move.x, 1e-9);
    EXPECT_NEAR(run.scene().y(), c.move.y, 1e-9);
  }
}

TEST(EventDispatch, RabbitInEndsTheOpeningPanAndStartsTheWalkInThePark) {
  for (const auto& [params, listens] : {std::pair{game::parkParams(), true}, {game::oceanParams(), false}}) {
    WorldRun run({.params = params});
    run.world->listenScene();
    run.rabbit().setVisible(false);
    auto ride = run.event("e_cam");
    run.world->adjustByMc(ride);
    rt::Event in("rabbit_in", true);
    ride->dispatchEvent(in);
    EXPECT_EQ(run.world->walking(), listens);
    EXPECT_EQ(run.rabbit().visible(), listens);
    if (!listens) continue;
    EXPECT_FALSE(run.world->adjusting());
    EXPECT_EQ(run.s().nextPot->name(), "r_a");
    EXPECT_EQ(run.world->hooks, (std::vector<std::string>{"rabbit in"}));
  }
}

}  // namespace
}  // namespace enginetest
