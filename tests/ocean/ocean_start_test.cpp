// The ocean's start on its first frame, and leaving it by the back button.
#include <gtest/gtest.h>

#include "game/clips/worlds/end_picture.h"
#include "ocean/ocean_run.h"
#include "runtime/core/container.h"

namespace oceantest {
namespace {

// A clip in the scene that sends "position" as the ocean's markers do.
void sendPosition(OceanRun& run, rt::Point at) {
  // The bare sprite stands for a marker, because only its position and its place in the scene
  // matter to the listener.
  auto marker = run.rt.make<rt::Sprite>();
  marker->setPosition(at.x, at.y);
  // The marker has to be in the front layer before it dispatches: the listener sits on the scene,
  // and the event reaches it by rising through the marker's parents.
  run.world().layers().frontLayer->addChild(marker);
  rt::Event e("position", true);
  marker->dispatchEvent(e);
}

struct StageCase {
  int width;
  int height;
};

class OceanStartTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(OceanStartTest, StartsOnTheFirstRoadPointAtTheTopAndPansDownToTheRabbitWhileTheWalkBegins) {
  const StageCase c = GetParam();
  OceanRun run(Clips::StandIns, c.width, c.height);
  // Stage pixels per scene unit, set by the width alone: 1024 / 1920 = 0.5333, so a stage 768
  // pixels high shows 1440 units of the scene.
  const double scale = c.width / 1920.0;
  run.enter();

  EXPECT_TRUE(run.seen(" sound play bg bgm3 "));
  EXPECT_EQ(run.rabbit().currentFrame(), 1);
  EXPECT_FALSE(run.rabbit().isPlaying());
  EXPECT_TRUE(run.rabbit().getChildByName("walkMc")) << "the tail puzzle keeps its phase";
  ASSERT_FALSE(run.world().lists().pots.empty());
  const auto& first = *run.world().lists().pots.front();
  EXPECT_EQ(first.name(), "r_start");
  EXPECT_DOUBLE_EQ(run.rabbit().x(), first.x());
  EXPECT_DOUBLE_EQ(run.rabbit().y(), first.y());
  EXPECT_EQ(run.pieceCount(1), 1);
  EXPECT_EQ(run.pieceCount(2), 1);
  EXPECT_EQ(run.pieceCount(3), 0);
  EXPECT_NEAR(run.scene().stageBounds().top(), 0, 1e-6) << "the scene's top at the stage's top";
  // The feet and the scene's y are noted before any frame of the pan runs, since the last check
  // measures the pan's whole travel from them.
  const double feet = run.rabbit().stageBounds().bottom();
  const double sceneY = run.scene().y();

  auto picture = run.world().child<game::EndPicture>("picMc");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->visible());
  EXPECT_FALSE(picture->child<rt::MovieClip>("con")->isPlaying());
  EXPECT_TRUE(run.root->getChildByName("btback")->visible());

  const game::RoadWalkState& s = run.s();
  EXPECT_EQ(s.walkStr, "walk1");
  EXPECT_EQ(s.holdStr, "hold1");
  EXPECT_EQ(s.cameraSpeed, 0);
  EXPECT_EQ(s.cameraDesScale, 1);
  EXPECT_EQ(s.cameraLock, 0);
  EXPECT_FALSE(s.ended);
  EXPECT_TRUE(s.manualing);

  EXPECT_FALSE(run.world().walking()) << "the walk begins on the next frame";
  run.rt.runFrames(1);
  EXPECT_TRUE(run.world().walking());
  EXPECT_DOUBLE_EQ(run.speed(), 20);

  // A 3 s pan by what brought the rabbit's feet, where they were, to 200
  // units above the bottom; the follow leaves the scene's y alone meanwhile.
  ASSERT_TRUE(run.runUntil([&] { return !run.s().manualing; }, 3100));
  // The wait above fails when the pan lasts too long, and this bound fails when it ends too early.
  EXPECT_GE(run.rt.now(), 3000);
  // The travel is worked out in pixels and divided by the scale, as the scene's y is in units. The
  // feet should end at 1080 - 200 = 880 on the large stage and at 768 - 200 * 0.5333 = 661.33 on
  // the small one.
  EXPECT_NEAR(run.scene().y() - sceneY, (c.height - 200 * scale - feet) / scale, 1e-6);
}

// One stage has scale 1 and the other does not, and their proportions differ, so a mix-up of
// pixels and units that the first hides shows in the second.
INSTANTIATE_TEST_SUITE_P(Screens, OceanStartTest, ::testing::Values(StageCase{1920, 1080}, StageCase{1024, 768}));

TEST(OceanWorld, HearsThePositionMarkersOnItsScene) {
  OceanRun run;
  run.enter();
  run.rt.advanceBy(500);
  // Hidden first, so that the last check proves the marker shows the rabbit again. No time passes
  // between the event and the checks, so the walk cannot move the rabbit off the point.
  run.rabbit().setVisible(false);
  sendPosition(run, {1500, 1700});
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 1500);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 1700);
  EXPECT_TRUE(run.rabbit().visible());
}

TEST(OceanWorld, LeftBeforeItsWalkHasBegunItNeverWalks) {
  OceanRun run;
  run.enter();
  // The walk is still pending here, due on the next frame, so stopWork() has to cancel a start and
  // not a walk.
  run.world().stopWork();
  run.rt.advanceBy(1000);
  EXPECT_FALSE(run.world().walking());
  EXPECT_EQ(run.rabbit().x(), run.world().lists().pots.front()->x());
  sendPosition(run, {1500, 1700});
  EXPECT_EQ(run.rabbit().x(), run.world().lists().pots.front()->x()) << "no longer listening on the scene";
}

TEST(OceanWorld, LeftWhileWalkingItStopsTheWalkAndNoLongerListens) {
  OceanRun run;
  run.enter();
  run.rt.advanceBy(2000);
  ASSERT_TRUE(run.world().walking());
  run.world().stopWork();
  // Read after stopWork(), so even one more step of the walk fails the comparison below.
  const double x = run.rabbit().x();
  run.rt.advanceBy(500);
  EXPECT_FALSE(run.world().walking());
  EXPECT_EQ(run.rabbit().x(), x);
  sendPosition(run, {1500, 1700});
  EXPECT_EQ(run.rabbit().x(), x);
}

TEST(OceanWorld, LeftWhileTheRabbitStandsAfterAnEventItDoesNotWalkOn) {
  OceanRun run;
  run.enter();
  ASSERT_TRUE(run.untilSeen("done e_haikui"));
  ASSERT_TRUE(run.s().onEvent) << "the rabbit stands for 1500 ms";
  run.world().stopWork();
  // Longer than the 1500 ms stand, so a timer that outlived stopWork() would have fired by now and
  // sent the rabbit on.
  run.rt.advanceBy(2000);
  EXPECT_TRUE(run.s().onEvent);
  EXPECT_EQ(run.rabbit().currentLabel(), "hold2");
  EXPECT_FALSE(run.world().walking());
}

}  // namespace
}  // namespace oceantest
