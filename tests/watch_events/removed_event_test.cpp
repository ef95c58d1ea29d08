#include "watch_events/watch_fixture.h"

namespace watch_test {
namespace {

struct RemovedCase {
  const char* what;
  const char* className;
  int removeAfterMs;  // after work()
  bool worldLeft;     // else only the clip is taken out of its layer
};

class RemovedEventTest : public WatchTest, public ::testing::WithParamInterface<RemovedCase> {};

// A clip whose world is left, or that leaves its layer, while it runs sends
// no "done", calls no camera, logs nothing and leaves the rabbit as it is.
TEST_P(RemovedEventTest, NothingHappensAfterTheClipIsGone) {
  const RemovedCase& c = GetParam();
  auto clip = place<game::WatchOnlyEvent>(c.className);
  ASSERT_TRUE(clip);
  start(clip);
  rt.advanceBy(c.removeAfterMs);
  ASSERT_FALSE(clip->finished());
  const Strings before = ordered();
  const bool rabbitShown = rabbit->visible();
  const std::weak_ptr<game::WatchOnlyEvent> weak = clip;

  rt.call([&] {
    if (c.worldLeft) {
      rt.stage().removeChild(world.get());
      world.reset();
      scene.reset();
      layer.reset();
      clip.reset();
    } else {
      layer->removeChild(clip.get());
    }
  });
  rt.advanceBy(80000);

  EXPECT_EQ(ordered(), before);
  EXPECT_EQ(rabbit->visible(), rabbitShown);
  if (c.worldLeft) {
    EXPECT_TRUE(weak.expired());
  } else {
    EXPECT_FALSE(clip->finished());
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, RemovedEventTest,
                         ::testing::Values(RemovedCase{"door_rising", "StoneDoorEvent", 3000, false},
                                           RemovedCase{"door_rising_world_left", "StoneDoorEvent", 3000, true},
                                           RemovedCase{"wheel_turning", "FerrisWheelEvent", 1000, false},
                                           RemovedCase{"wheel_ride", "FerrisWheelEvent", 29000, false},
                                           RemovedCase{"wheel_ride_world_left", "FerrisWheelEvent", 29000, true},
                                           RemovedCase{"luo_first_part", "LuoEvent", 500, false},
                                           RemovedCase{"luo_pause", "LuoEvent", 2500, false},
                                           RemovedCase{"luo_pause_world_left", "LuoEvent", 2500, true},
                                           RemovedCase{"luo_second_part", "LuoEvent", 5000, false}),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace watch_test
