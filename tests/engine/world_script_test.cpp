// The engine runs a world's script: a made-up table in the shape of the
// park's and the island's rows (pieces and poses before the event, a jump,
// a late zoom, a new vertical centre, a lock and a delayed walk-on after it,
// a road point's own step).
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace enginetest {
namespace {

// Both own callbacks keep a reference to owned, so the caller's vector must outlive the world
// holding the script. The tests declare it before the WorldRun, which is therefore destroyed
// first.
game::WorldScript madeUpScript(std::vector<std::string>& owned) {
  using game::WalkOn;
  game::WorldScript s;
  s.events["e_cam"] = {
      .pre = {.pieces = {4},
              .zoom = 0.8,
              .labels = {.walk = "walk2", .hold = "hold2", .show = "walk2"},
              .standing = game::Standing::KeepPose},
      .reaction = {.speed = 15,
                   .labels = {.walk = "walk1", .hold = "hold1", .show = "hold1"},
                   .verticalCenter = 3.5,
                   .zoom = 1,
                   .zoomDelay = 1,
                   .directToNextPot = true,
                   .pieces = {4},
                   .own = [&owned](game::EventClip& clip) { owned.push_back("reaction " + clip.name()); },
                   .lock = 10,
                   .walkOn = WalkOn::afterDelayedCall(1000)},
  };
  s.otherwise = {.lock = 20};
  s.points["r_b"] = {.pieces = {4}, .labels = {.showWalk = true}, .own = [&owned] { owned.push_back("point r_b"); }};
  return s;
}

TEST(WorldScript, AnEventsRowsRunBeforeAndAfterIt) {
  std::vector<std::string> owned;
  WorldRun run({.params = game::parkParams(), .script = madeUpScript(owned), .runScript = true});
  run.world->startWalk();
  run.s().onEvent = true;  // the rabbit stands at r_cam, the walk aimed at r_end
  // The reaction's jump starts from nextPot: r_cam becomes nowPot, and the point after it in the
  // list, r_end, becomes nextPot.
  run.s().nextPot = run.pot("r_cam");
  run.rabbit().setPosition(3300, 700);
  const std::size_t pots = run.world->lists().pots.size();

  // Takes the road point's name and starts the event with the same ending, e_cam. The pre-action
  // runs inside this call, so its pose, zoom and piece are checked before the clock moves.
  run.world->findEvent("r_cam");
  EXPECT_EQ(run.rabbit().currentLabel(), "walk2") << "the pre-action's pose is kept";
  EXPECT_EQ(run.s().holdStr, "hold2");
  EXPECT_EQ(run.s().cameraDesScale, 0.8);
  ASSERT_EQ(run.world->lists().pots.size(), pots + 1) << "piece 4 added before the framing";

  // The reaction falls at 2450 ms, so this stops 150 ms after it, with the zoom and the walk-on
  // both still pending until 3450 ms.
  run.rt.advanceBy(2600);  // work() at 2 s, "done" 450 ms later
  EXPECT_EQ(owned, std::vector<std::string>{"reaction e_cam"});
  EXPECT_EQ(run.s().walkStr, "walk1");
  EXPECT_EQ(run.rabbit().currentLabel(), "hold1");
  EXPECT_EQ(run.s().v, 15);
  EXPECT_EQ(run.s().verticalCenter, 3.5);
  EXPECT_EQ(run.s().nowPot, run.pot("r_cam"));
  EXPECT_EQ(run.s().nextPot, run.pot("r_end")) << "the jump sets the rabbit on the point after and aims beyond";
  EXPECT_EQ(run.world->lists().pots.size(), pots + 2) << "piece 4 once more, after the jump";
  // Still the full 10 after those 150 ms, because the lock counts down in walking ticks only and
  // onEvent holds the walk.
  EXPECT_EQ(run.s().cameraLock, 10);
  EXPECT_EQ(run.s().cameraDesScale, 0.8) << "the zoom waits its second";
  EXPECT_TRUE(run.s().onEvent);
  // Reaches 3700 ms, past both delays; zoomDelay counts seconds, afterDelayedCall milliseconds.
  run.rt.advanceBy(1100);
  EXPECT_EQ(run.s().cameraDesScale, 1);
  EXPECT_FALSE(run.s().onEvent);
  EXPECT_EQ(run.rabbit().currentLabel(), "walk1") << "resetS shows walkStr";
}

TEST(WorldScript, ANameWithoutARowTakesTheOtherwiseReactionAndPointsTheirActions) {
  std::vector<std::string> owned;
  WorldRun run({.params = game::parkParams(), .script = madeUpScript(owned), .runScript = true});
  run.rabbit().setPosition(1500, 700);
  run.world->findEvent("r_quick");
  run.rt.advanceBy(2600);
  EXPECT_EQ(run.s().cameraLock, 20);
  EXPECT_TRUE(run.s().onEvent) << "no row: the walk stays stopped";

  // The point's showWalk reads walkStr when its action runs, so the label set here must turn up on
  // the rabbit below.
  run.s().walkStr = "walk2";
  const std::size_t pots = run.world->lists().pots.size();
  run.world->roadPointActionFor("r_b");
  EXPECT_EQ(owned, std::vector<std::string>{"point r_b"});
  EXPECT_EQ(run.rabbit().currentLabel(), "walk2");
  EXPECT_GT(run.world->lists().pots.size(), pots);
}

TEST(WorldScript, PiecesAddedBeforeTheJumpCanHoldThePointJumpedOnTo) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before the jump" : "after the jump");
    game::WorldScript script;
    script.events["e_cam"].reaction = {
        .directToNextPot = true, .pieces = {4}, .piecesBeforeJump = before, .walkOn = game::WalkOn::atOnce()};
    WorldRun run({.params = game::parkParams(), .script = script, .runScript = true});
    run.world->startWalk();
    run.s().onEvent = true;
    // With pieces first, piece 4 appends r_tai behind r_end, so the jump onto r_end finds a point
    // to aim at. With the jump first, r_end is still the last point: nextPot becomes null and
    // ended is set, and the piece added afterwards does not revive the walk.
    run.s().nextPot = run.pot("r_end");  // the last point of the road so far
    run.rabbit().setPosition(3300, 700);
    run.world->findEvent("r_cam");
    run.rt.advanceBy(2600);
    EXPECT_EQ(run.s().nowPot, run.pot("r_end"));
    EXPECT_EQ(run.s().ended, !before);
    EXPECT_EQ(run.s().nextPot, before ? run.pot("r_tai") : nullptr);
  }
}

}  // namespace
}  // namespace enginetest
