// The test world walked from its first road point to its last through its
// two events: once on the runtime directly, once through the headless driver.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/world_fixture.h"
#include "runtime/driver/headless_driver.h"
#include "runtime/driver/trace_writer.h"

namespace enginetest {
namespace {

// Runs the clock in small steps until the condition holds; false after the limit.
bool runUntil(rt::Runtime& rt, const std::function<bool()>& done, std::int64_t limitMs) {
  const std::int64_t end = rt.now() + limitMs;
  while (!done()) {
    if (rt.now() >= end) return false;
    rt.advanceBy(1);
  }
  return true;
}

TEST(WholeWalk, FromTheFirstRoadPointToTheLastThroughBothEvents) {
  WorldRun run({.walkAfterMs = 500});
  auto& hooks = run.world->hooks;
  auto seen = [&](const std::string& line) {
    return [&hooks, line] { return std::find(hooks.begin(), hooks.end(), line) != hooks.end(); };
  };
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 960);
  EXPECT_TRUE(run.btback()->visible());

  // e_quick: the world centred the camera on it, so its work() comes with the arrival.
  ASSERT_TRUE(runUntil(run.rt, seen("pre e_quick"), 10000));
  EXPECT_EQ(run.event("e_quick")->works, 1);
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 2000);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 800);
  EXPECT_EQ(run.rabbit().scaleX(), -1);
  EXPECT_EQ(run.rabbit().currentLabel(), "hold1");
  EXPECT_DOUBLE_EQ(run.scene().x(), -1040);
  EXPECT_DOUBLE_EQ(run.scene().y(), -210);
  EXPECT_EQ(run.btback()->alpha(), 0.5);
  const std::int64_t quickAt = run.rt.now();

  // Its reaction adds piece 3, whose marker moves the rabbit on, and walks on.
  ASSERT_TRUE(runUntil(run.rt, seen("reaction e_quick"), 1000));
  EXPECT_EQ(run.rt.now(), quickAt + 450);
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 2100);
  EXPECT_EQ(run.rabbit().scaleX(), 1);
  EXPECT_EQ(run.btback()->alpha(), 1);
  EXPECT_FALSE(run.s().onEvent);

  // e_cam needs the camera: work() 2 s after the arrival, with the scene
  // framed on its eventRect and the rabbit (3500..3660, 540..700).
  ASSERT_TRUE(runUntil(run.rt, seen("reached r_cam"), 10000));
  const std::int64_t camAt = run.rt.now();
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 3600);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 700);
  auto cam = run.event("e_cam");
  ASSERT_TRUE(runUntil(run.rt, [&] { return cam->works == 1; }, 2100));
  EXPECT_GE(run.rt.now(), camAt + 2000);
  EXPECT_NEAR(run.scene().x(), 960 - 3580, 1e-9);
  EXPECT_NEAR(run.scene().y(), 540 - 620, 1e-9);

  ASSERT_TRUE(runUntil(run.rt, [&] { return run.s().ended; }, 10000));
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 4400);
  EXPECT_DOUBLE_EQ(run.rabbit().y(), 800);
  EXPECT_EQ(hooks, (std::vector<std::string>{"reached r_a", "pre e_quick", "reached r_quick", "reaction e_quick",
                                             "reached r_b", "pre e_cam", "reached r_cam", "reaction e_cam",
                                             "reached r_end"}));
  // What the walk left behind on the left is gone; the unstarted eyeMc is still registered.
  EXPECT_FALSE(run.pot("r_start"));
  EXPECT_FALSE(run.world->layers().backLayer->getChildByName("tree"));
  ASSERT_EQ(run.world->lists().events.size(), 1u);
  EXPECT_EQ(run.world->lists().events.front()->name(), "eyeMc");

  // The world waits at the end; the tick goes on.
  run.rt.advanceBy(1000);
  EXPECT_DOUBLE_EQ(run.rabbit().x(), 4400);
  EXPECT_TRUE(run.world->walking());
}

constexpr const char* kWalkScript = R"(
# The rabbit starts on r_start; the walk begins half a second in.
expect root.nowgame.scene.rabbit x 960
expect root.nowgame.scene.rabbit y 800
expect root.btback visible true

# e_quick: framed at once, on the camera its pre-action centred.
until 10000 log work e_quick
expect root.nowgame.scene.rabbit x 2000
expect root.nowgame.scene.rabbit y 800
expect root.nowgame.scene.rabbit scaleX -1
expect root.nowgame.scene.rabbit label hold1
expect root.nowgame.scene x -1040
expect root.nowgame.scene y -210
expect root.btback alpha 0.5

# Its reaction adds piece 3, whose marker takes the rabbit to 2100.
until 1000 log reaction e_quick
expect root.nowgame.scene.rabbit x 2100
expect root.nowgame.scene.rabbit scaleX 1
expect root.btback alpha 1
wait 1000
expect root.nowgame.scene.rabbit y 800

# e_cam: the camera frames it for 2 s before its work().
until 10000 log reached r_cam
expect root.nowgame.scene.rabbit x 3600
expect root.nowgame.scene.rabbit y 700
until 2100 log work e_cam
expect root.nowgame.scene x -2620
expect root.nowgame.scene y -80
until 1000 log reaction e_cam

# A second later the walk goes on to the last point and stops there.
until 10000 log reached r_end
expect root.nowgame.scene.rabbit x 4400
expect root.nowgame.scene.rabbit y 800
wait 1000
expect root.nowgame.scene.rabbit x 4400
)";

TEST(WholeWalk, TheHeadlessDriverWalksTheTestWorld) {
  std::istringstream script(kWalkScript);
  std::ostringstream out;
  rt::TraceWriter trace(out);
  rt::Runtime runtime;
  rt::HeadlessDriver driver(runtime, script, trace);
  openTestWorld(runtime, {.walkAfterMs = 500}, 1);
  const auto failure = driver.run();
  EXPECT_FALSE(failure) << failure->line << ": " << failure->message << "\n" << out.str();
  EXPECT_NE(out.str().find(" log reached r_end\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace enginetest
