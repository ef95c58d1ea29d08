#include "watch_events/watch_fixture.h"

namespace watch_test {
namespace {

using game::FerrisWheelEvent;

class FerrisWheelTest : public WatchTest {
 protected:
  // Placed as the emptying of a piece leaves it: every clip stopped.
  void SetUp() override {
    clip = place<FerrisWheelEvent>("FerrisWheelEvent", [](FerrisWheelEvent& c) {
      c.stop();
      c.child<rt::MovieClip>("mv")->stop();
      c.child<rt::MovieClip>("mv")->child<rt::MovieClip>("con")->stop();
    });
    mv = clip->child<rt::MovieClip>("mv");
    con = mv->child<rt::MovieClip>("con");
    rect = mv->getChildByName("rect");
  }
  bool wheelStill() const { return con->currentFrame() == con->totalFrames() && !con->isPlaying(); }

  std::shared_ptr<FerrisWheelEvent> clip;
  std::shared_ptr<rt::MovieClip> mv, con;
  rt::DisplayObjectPtr rect;
};

// The wheel must end its turn on its last frame, or the ride would wait for good.
TEST_F(FerrisWheelTest, TheWheelTurnsInTheSceneryFromTheFirstShowingAndEndsOnItsLastFrame) {
  EXPECT_EQ(con->totalFrames(), 670);
  EXPECT_TRUE(con->isPlaying()) << "played at the next timer turn, after the emptying stopped it";
  EXPECT_FALSE(mv->isPlaying()) << "the ride waits on its frame 1";
  ASSERT_TRUE(advanceUntil([&] { return wheelStill(); }, 40000));
  rt.advanceBy(2000);
  EXPECT_TRUE(wheelStill());
  EXPECT_TRUE(ordered().empty()) << "nothing happens before work()";
}

struct RideCase {
  const char* what;
  int wheelFrameAtWork;  // 0: the wheel as it turns by itself
  bool stopWheel;
};

class FerrisRideTest : public FerrisWheelTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(FerrisRideTest, TheRideStartsOnlyOnceTheWheelRestsOnItsLastFrame) {
  const RideCase& c = GetParam();
  if (c.wheelFrameAtWork > 0) {
    ASSERT_TRUE(advanceUntil([&] { return con->currentFrame() >= c.wheelFrameAtWork; }, 40000));
    if (c.stopWheel) con->stop();
  }
  const bool wasStill = wheelStill();
  start(clip);
  EXPECT_EQ(ordered(), Strings{"setCamera(0.4)"}) << "the zoom at once";

  // The ride's "start" at its frame 2: the ride's rabbit takes over and the camera follows rect.
  ASSERT_TRUE(advanceUntil([&] { return !rabbit->visible(); }, 40000));
  EXPECT_EQ(mv->currentFrame(), 2);
  EXPECT_TRUE(wheelStill()) << "only after the wheel's turn";
  EXPECT_EQ(world->adjustAim, rect);
  if (wasStill) {
    EXPECT_LE(rt.now() - startedAt, 2 * frameMs()) << "a wheel at rest lets the ride start at once";
  }
  EXPECT_EQ(ordered(), (Strings{"setCamera(0.4)", "adjustByMc(rect)"}));

  // At the ride's "over" (frame 479) the rabbit is back, then "done", once; no analytics.
  ASSERT_TRUE(advanceUntil([&] { return clip->finished(); }, 30000));
  EXPECT_EQ(mv->currentFrame(), 479);
  EXPECT_TRUE(rabbit->visible());
  rt.advanceBy(40000);
  EXPECT_EQ(ordered(), (Strings{"setCamera(0.4)", "adjustByMc(rect)", "done rabbit shown, clip shown"}));
  EXPECT_EQ(mv->currentFrame(), 480) << "the ride rests on its end";
}

INSTANTIATE_TEST_SUITE_P(Wheel, FerrisRideTest,
                         ::testing::Values(RideCase{"still turning", 100, false}, RideCase{"at rest", 670, false},
                                           // Left stopped short of its end, the wheel would never report.
                                           RideCase{"stopped mid-turn", 300, true}),
                         [](const auto& param) {
                           std::string n = param.param.what;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return n;
                         });

// The wheel's own "over" comes before its stop: a ride started from it must
// not restart the wheel.
TEST_F(FerrisWheelTest, TheWheelStaysAtRestDuringTheRide) {
  start(clip);
  ASSERT_TRUE(advanceUntil([&] { return clip->finished(); }, 80000));
  EXPECT_TRUE(wheelStill());
}

}  // namespace
}  // namespace watch_test
