// The land's events: how they start, the reactions by count and by name,
// the scene lock, and leaving the world while something is pending.
#include "land_world_fixture.h"

namespace landtest {
namespace {

class LandEvents : public LandWorldTest {
 protected:
  void SetUp() override { walking(); }
  // Finishes the clip named e_X as the event `as`, and lets the reaction run out.
  void play(const std::string& clipName, const std::string& as, int settleMs = 2500) {
    finish(start(clipName, as));
    rt.advanceBy(settleMs);
  }
};

TEST_F(LandEvents, TheFirstThreeFinishedEventsReactByTheirOrderWhateverTheirNames) {
  // Named reactions of their own once fourth or later; here they count.
  auto first = start("e_a", "e_qiqiu");
  rt.advanceBy(2500);
  const std::int64_t doneAt = rt.now();
  finish(first);
  EXPECT_EQ(rabbit().currentFrame(), 3) << "the happy jump";
  EXPECT_TRUE(s().onEvent) << "until the jump lands";
  EXPECT_FALSE(event("e_qiqiu")->getChildByName("car")) << "the fixture's e_a has no car";
  rt.advanceBy(6900 - (rt.now() - doneAt));
  EXPECT_FALSE(treePlaying());
  rt.advanceBy(200);
  EXPECT_TRUE(treePlaying()) << "7 s after the first end";
  EXPECT_FALSE(s().onEvent) << "the happy jump has landed";
  EXPECT_EQ(rabbit().currentLabel(), "walk");

  const double zoom = s().cameraDesScale;
  finish(start("e_b", "e_keng3"));
  EXPECT_EQ(s().walkStr, "walk2");
  EXPECT_EQ(s().holdStr, "hold2");
  EXPECT_EQ(s().cameraDesScale, zoom) << "no zoom of its own";
  rt.advanceBy(990);
  EXPECT_TRUE(s().onEvent);
  rt.advanceBy(20);
  EXPECT_FALSE(s().onEvent);
  EXPECT_EQ(rabbit().currentLabel(), "walk2");
  rt.advanceBy(2000);

  auto third = start("e_d", "e_qiqiu");
  rt.advanceBy(2500);
  const double x = rabbit().x();
  finish(third);
  EXPECT_EQ(s().cameraDesScale, 0.7);
  EXPECT_EQ(rabbit().currentLabel(), "walk3");
  EXPECT_EQ(s().holdStr, "hold3");
  EXPECT_NEAR(rabbit().x(), x + 555.1, 1e-9);
  rt.advanceBy(1500);
  EXPECT_FALSE(third->getChildByName("car")->visible()) << "the count reaction shows no car";
  EXPECT_FALSE(s().onEvent);
}

TEST_F(LandEvents, TheBalloonFinishedFourthLiftsTheRabbitShowsTheCarAndFloatsOnAfterASecond) {
  play("e_a", "e_x1", 7000);
  play("e_b", "e_x2");
  play("e_c", "e_x3");
  auto balloon = start("e_d", "e_qiqiu");
  EXPECT_EQ(s().cameraDesScale, 0.8) << "its start zooms to 0.8";
  rt.advanceBy(2500);
  finish(balloon);
  EXPECT_EQ(s().cameraDesScale, 0.5);
  EXPECT_EQ(rabbit().currentLabel(), "qiqiu1");
  EXPECT_EQ(s().walkStr, "qiqiu2");
  const double x = rabbit().x();
  ASSERT_TRUE(runUntil([&] { return rabbit().currentLabel() == "qiqiu2"; }, 10000));
  EXPECT_TRUE(balloon->getChildByName("car")->visible());
  EXPECT_NEAR(rabbit().x(), x + 1167, 1e-9);
  EXPECT_TRUE(tweens().isTweening(world->layers().scene)) << "moveCamera(-400, 0)";
  EXPECT_TRUE(s().onEvent);
  rt.advanceBy(1010);
  EXPECT_FALSE(s().onEvent);
}

TEST_F(LandEvents, TheDoorStartsAtOnceAndShakesTheWorldWithoutACameraMove) {
  auto before = start("e_a", "e_car");
  rt.advanceBy(2500);
  finish(before);
  rt.advanceBy(7500);
  const double y = world->y();
  const double sceneX = scene().x();
  const std::int64_t at = rt.now();
  auto door = start("e_b", "e_door");
  EXPECT_EQ(door->workedAt, at) << "work() at once";
  EXPECT_FALSE(tweens().isTweening(world->layers().scene)) << "no framing move";
  EXPECT_TRUE(tweens().isTweening(world));
  rt.advanceBy(101 * 50 + 100);
  EXPECT_NEAR(world->y(), y + 10, 1e-9) << "101 half-swings end low";
  EXPECT_EQ(scene().x(), sceneX);
  EXPECT_EQ(door->works, 1);
}

TEST_F(LandEvents, TheSceneLockHoldsFromTheBearsEndToTheDoorsEnd) {
  auto bear = start("e_a", "e_bear");
  rt.advanceBy(2500);
  EXPECT_FALSE(s().sceneLock);
  finish(bear);
  EXPECT_TRUE(s().sceneLock);
  EXPECT_EQ(rabbit().currentFrame(), 3) << "first to finish: the count reaction still applies";
  rt.advanceBy(4000);
  auto door = start("e_b", "e_door");
  EXPECT_TRUE(s().sceneLock);
  finish(door);
  EXPECT_FALSE(s().sceneLock);
}

TEST_F(LandEvents, TheKeepCycleEventsKeepTheWalkCyclesFrame) {
  auto walk = rabbit().child<rt::MovieClip>("walkMc");
  ASSERT_TRUE(walk);
  walk->gotoAndStop(7);
  start("e_a", "e_haibao");
  EXPECT_EQ(rabbit().currentLabel(), "hold");
  auto held = rabbit().child<rt::MovieClip>("walkMc");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->currentFrame(), 7);
  EXPECT_TRUE(held->isPlaying());
}

TEST_F(LandEvents, TheClosingZoomsAtOnceStartsTwoSecondsLaterAndShowsTheEndPicture) {
  const std::int64_t at = rt.now();
  auto wu = start("e_a", "e_wu");
  EXPECT_EQ(rabbit().currentLabel(), "qiqiu3");
  EXPECT_EQ(s().cameraDesScale, 0.9);
  tick();
  EXPECT_LT(scene().scaleX(), 1) << "no framing move holds the zoom";
  rt.advanceBy(2100);
  EXPECT_EQ(wu->workedAt - at, 2000);
}

TEST_F(LandEvents, TheMushroomAndTheOtherGrowingEventsAppendAPieceAtTheirStart) {
  for (const char* key : {"e_mofa", "e_keng3", "e_ad", "e_bear", "e_mushroom", "e_qiqiu"}) {
    SCOPED_TRACE(key);
    const int before = pieces();
    auto clip = start("e_a", key);
    EXPECT_EQ(pieces(), before + 1);
    clip->setName("e_a");
  }
  const int before = pieces();
  start("e_b", "e_car");
  EXPECT_EQ(pieces(), before);
}

TEST_F(LandEvents, AnEventAtTheLastRoadPointThatResumesEndsTheWalk) {
  play("e_a", "e_first", 7000);
  event("e_b")->setName("e_2");  // r_2 is the last point of the road
  ASSERT_TRUE(runUntil([&] { return s().onEvent; }, 30000));
  EXPECT_TRUE(s().ended);
  finish(event("e_2"));
  rt.advanceBy(1100);
  EXPECT_FALSE(s().onEvent);
  EXPECT_TRUE(s().ended);
  const double x = rabbit().x();
  rt.advanceBy(500);
  EXPECT_EQ(rabbit().x(), x);
}

// The first finished event leaves the 7 s tree and the happy jump's landing
// pending; the second a 1000 ms resume; a later one a 2000 ms resume.
class LandLeaving : public LandWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(LandLeaving, AfterStopWorkNothingPendingActsOnTheWorld) {
  walking();
  for (int i = 0; i < GetParam(); ++i) {
    finish(start(std::string("e_") + static_cast<char>('b' + i), "e_x" + std::to_string(i)));
    rt.advanceBy(7500);
  }
  finish(start("e_a", "e_last"));
  const int frame = rabbit().currentFrame();
  const bool treeBefore = treePlaying();
  rt.call([&] { world->stopWork(); });
  rt.advanceBy(9000);
  EXPECT_TRUE(s().onEvent) << "the walk never resumes";
  EXPECT_FALSE(world->walking());
  EXPECT_EQ(rabbit().currentFrame(), frame);
  EXPECT_EQ(treePlaying(), treeBefore) << "the tree's 7 s wait was called off";
}

INSTANTIATE_TEST_SUITE_P(Pending, LandLeaving, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace landtest
