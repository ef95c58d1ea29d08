#include <cmath>

#include "runtime/time/tweens.h"
#include "watch_events/watch_fixture.h"

namespace watch_test {
namespace {

using game::StoneDoorEvent;

class StoneDoorTest : public WatchTest, public ::testing::WithParamInterface<double> {};

// The door rises from wherever the art put it, at an even pace, to -1200.
TEST_P(StoneDoorTest, TheDoorRisesForSixSecondsThenTheEventEndsOnce) {
  const double fromY = GetParam();
  const auto door =
      place<StoneDoorEvent>("StoneDoorEvent", [&](StoneDoorEvent& c) { c.child<rt::MovieClip>("men")->setY(fromY); });
  const auto men = door->child<rt::MovieClip>("men");
  ASSERT_TRUE(men);
  EXPECT_FALSE(men->isPlaying()) << "the door waits stopped";
  rabbit->gotoAndStop("walk1");

  start(door);
  EXPECT_EQ(played("warn"), Strings{"qm1"});
  EXPECT_TRUE(men->isPlaying()) << "the door plays its own animation while it rises";

  rt.advanceBy(3000);
  EXPECT_NEAR(men->y(), fromY + (StoneDoorEvent::kOpenY - fromY) / 2, std::abs(StoneDoorEvent::kOpenY - fromY) / 40)
      << "linear: half way at half time";
  EXPECT_TRUE(ordered().empty());

  ASSERT_TRUE(advanceUntil([&] { return door->finished(); }, 7000));
  const auto doneAt = timesOf("done");
  ASSERT_EQ(doneAt.size(), 1U);
  EXPECT_GE(doneAt[0] - startedAt, 6000);
  EXPECT_LE(doneAt[0] - startedAt, 6000 + frameMs());
  EXPECT_DOUBLE_EQ(men->y(), StoneDoorEvent::kOpenY);
  EXPECT_FALSE(men->isPlaying()) << "stopped at the top";

  rt.advanceBy(20000);
  // No camera call; the analytics name comes after "done".
  EXPECT_EQ(ordered(), (Strings{"done rabbit shown, clip shown", "analytics 完成开石门"}));
  EXPECT_DOUBLE_EQ(men->y(), StoneDoorEvent::kOpenY);
  EXPECT_EQ(rabbit->currentLabel(), "walk1") << "the rabbit is left alone";
  EXPECT_EQ(played("warn"), Strings{"qm1"});
}

INSTANTIATE_TEST_SUITE_P(StartY, StoneDoorTest, ::testing::Values(0.0, 350.0, -500.0));

// The world's reaction runs inside "done" (the land world shakes itself);
// the door is stopped after it and the name logged last.
TEST_F(WatchTest, TheDoorStopsAndTheNameIsLoggedAfterTheWorldHasReacted) {
  const auto door = place<StoneDoorEvent>("StoneDoorEvent");
  const auto men = door->child<rt::MovieClip>("men");
  bool playingInReaction = false;
  door->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(this, 1), [&](rt::Event&) {
    playingInReaction = men->isPlaying();
    rt.trace("note", "reaction");
  });
  start(door);
  rt.advanceBy(6500);
  EXPECT_TRUE(playingInReaction);
  EXPECT_EQ(ordered(), (Strings{"done rabbit shown, clip shown", "reaction", "analytics 完成开石门"}));
}

}  // namespace
}  // namespace watch_test
