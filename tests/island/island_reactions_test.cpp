// The island's reactions by event name, with stand-ins for its puzzles: the
// flight under the fade, piece 4 added once, the adjust pans ended, the
// fountain passing straight on to the next event, the volcano's late framing,
// and the whole road in order to the end picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/clips/worlds/end_picture.h"
#include "game/cui/control/sound_play_control.h"
#include "island/island_run.h"

namespace islandtest {
namespace {

// Compared with whole entries of logLines(), which have the time and " log " cut off, so it must
// match the world's message exactly.
const std::string kOnce = "DinoIslandWorld adds piece 4 only once";

// Runs until the stand-in of the event has sent "done" and the world has reacted.
bool playUntilDone(IslandRun& run, const std::string& event, std::int64_t limitMs = 240000) {
  return run.untilSeen(" log done " + event, limitMs);
}

// A road point sits inside its piece, so its own x and y can't be compared with the rabbit's; this
// converts its origin to the scene's coordinates.
rt::Point potInScene(IslandRun& run, const std::string& name) {
  return run.pot(name)->localTo(*run.world().layers().scene, {0, 0});
}

TEST(IslandRoad, StandInsPlayEveryEventInRoadOrderToTheFinaleAndTheEndPicture) {
  IslandRun run;
  run.enter();
  auto picture = run.world().child<game::EndPicture>("picMc");
  // Each reaction that puts the rabbit on the next point finds one more after it.
  for (const std::string event : {"e_cao", "e_penquan", "e_cake", "e_luo"}) {
    SCOPED_TRACE(event);
    // Both conditions are needed: the rabbit has to be at the point and its event under way. The
    // next wait then ends as soon as nowPot is another point, and a road that had run out would
    // show in ended.
    ASSERT_TRUE(run.runUntil([&] { return run.reached("r_" + event.substr(2)) && run.s().onEvent; }, 600000));
    ASSERT_TRUE(run.runUntil([&] { return !run.reached("r_" + event.substr(2)); }, 60000));
    EXPECT_FALSE(run.s().ended);
  }
  ASSERT_TRUE(run.runUntil([&] { return picture->visible(); }, 600000))
      << "stuck at " << (run.s().nowPot ? run.s().nowPot->name() : "?");
  std::vector<std::string> works;
  for (const std::string& l : run.logLines())
    if (l.starts_with("work ")) works.push_back(l.substr(5));
  EXPECT_EQ(works, (std::vector<std::string>{"e_flyship", "e_cao", "e_rock", "e_penquan", "e_egg", "e_cake",
                                             "e_huoshan", "e_papa", "e_bihua", "e_jump"}))
      << "e_luo is the real fall event, which logs nothing";
  EXPECT_EQ(run.world().getChildByName("scene"), nullptr) << "the finale takes the scene away";
  EXPECT_FALSE(run.root->getChildByName("btback")->visible());
  auto con = picture->child<rt::MovieClip>("con");
  for (int i = 1; i <= game::DinoIslandWorld::kEndButtons; ++i)
    EXPECT_NE(con->getChildByName("bt" + std::to_string(i)), nullptr) << i;

  // The exit silences a looping effect and leads to the menu with its music.
  run.rt.advanceBy(1100);
  // Started on purpose so that the exit has something to silence. The mark is taken afterwards, so
  // the checks below look only at what the exit itself causes.
  run.rt.call([] { game::SoundPlayControl::playSoundMethod("warn", "sm7", 100); });
  const std::size_t mark = run.trace.size();
  const rt::Point exit = con->getChildByName("btc")->stageBounds().center();
  run.rt.press(exit);
  run.rt.release(exit);
  EXPECT_GE(run.timeOf(" sound stop warn sm7", mark), 0);
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  EXPECT_GE(run.timeOf(" sound play bg bgm1 ", mark), 0);
}

// The flight adds piece 4 and "r_longgu" asks for it again; if "r_longgu"
// came first, the flight's addition is the one that is refused.
TEST(IslandFlight, CarriesTheRabbitOnUnderTheFadeAndAddsPiece4Once) {
  for (const bool longguFirst : {false, true}) {
    SCOPED_TRACE(longguFirst ? "piece 4 already there" : "the flight adds piece 4");
    IslandRun run;
    run.enter();
    // Puts piece 4 in place by hand, before the flight has asked for it.
    if (longguFirst) run.rt.call([&] { run.world().addScene(4); });
    ASSERT_TRUE(playUntilDone(run, "e_flyship"));
    EXPECT_FALSE(run.rabbit().visible()) << "the ship's clip leaves the rabbit hidden";
    EXPECT_DOUBLE_EQ(run.s().v, 15);
    const auto fadeAt = run.rt.now();
    ASSERT_TRUE(run.runUntil([&] { return run.rabbit().currentLabel() == "mv2"; }, 2000));
    // Ten steps of 0.1 at 24 frames a second take 10 * 1000 / 24 = 416.7 ms; the tolerance of 50
    // ms is a little more than one frame.
    EXPECT_NEAR(run.rt.now() - fadeAt, 10 * 1000 / 24.0, 50) << "ten frames of the fade at 0.1";
    EXPECT_TRUE(run.rabbit().visible());
    const rt::Point land = potInScene(run, "r_land");
    EXPECT_DOUBLE_EQ(run.rabbit().x(), land.x);
    EXPECT_DOUBLE_EQ(run.rabbit().y(), land.y);
    EXPECT_EQ(run.s().nextPot->name(), "r_longgu");
    // The speed v is split into vx and vy along the flight, so the length of that vector must
    // still be 15 whatever its direction.
    EXPECT_NEAR(std::hypot(run.s().vx, run.s().vy), 15, 1e-9);
    // The rabbit 500 units left of the view's middle.
    EXPECT_NEAR(run.rabbit().localToGlobal({0, 0}).x, 960 - 500, 0.5);
    EXPECT_EQ(run.pieceCount(4), 1);
    ASSERT_TRUE(run.runUntil([&] { return run.rabbit().currentLabel() == "normal"; }, 20000));
    const auto landedAt = run.rt.now();
    // Landing does not free the walk at once: onEvent stays set for two more seconds, and only
    // then does the rabbit go over to "walk1".
    EXPECT_TRUE(run.s().onEvent);
    ASSERT_TRUE(run.runUntil([&] { return !run.s().onEvent; }, 3000));
    EXPECT_NEAR(run.rt.now() - landedAt, 2000, 50);
    EXPECT_EQ(run.rabbit().currentLabel(), "walk1");
    ASSERT_TRUE(run.runUntil([&] { return run.reached("r_longgu"); }));
    // Lets the reaction to "r_longgu" run before the pieces are counted again.
    run.rt.advanceBy(100);
    EXPECT_EQ(run.pieceCount(4), 1);
    const auto& pots = run.world().lists().pots;
    // A piece added twice would also enter its road points twice, so one of them is counted in the
    // list as well.
    EXPECT_EQ(std::count_if(pots.begin(), pots.end(), [](const auto& p) { return p->name() == "r_walk1"; }), 1);
    const auto lines = run.logLines();
    // Each refused request logs one line. Normally the flight adds the piece and "r_longgu" is
    // refused, which makes 1; with the piece already there both are refused, which makes 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kOnce), longguFirst ? 2 : 1);
  }
}

TEST(IslandReactions, EndTheAdjustPansThatTheThrowAndTheFountainStarted) {
  IslandRun run;
  run.enter();
  for (const std::string event : {"e_cao", "e_penquan"}) {
    SCOPED_TRACE(event);
    ASSERT_TRUE(run.untilSeen(" log work " + event, 300000));
    run.rt.advanceBy(1);
    EXPECT_TRUE(run.world().adjusting());
    ASSERT_TRUE(playUntilDone(run, event));
    EXPECT_FALSE(run.world().adjusting());
  }
}

TEST(IslandReactions, AfterTheFountainTheNextEventStartsWithoutWalking) {
  IslandRun run;
  run.enter();
  ASSERT_TRUE(playUntilDone(run, "e_penquan", 300000));
  EXPECT_TRUE(run.reached("r_egg"));
  const rt::Point egg = potInScene(run, "r_egg");
  // The rabbit must already be on the egg's point when "done" has been handled. The same position
  // is checked again once the egg's work() has begun, which shows that it was put there and did
  // not walk.
  EXPECT_DOUBLE_EQ(run.rabbit().x(), egg.x);
  EXPECT_EQ(run.rabbit().currentLabel(), "hold1");
  const auto doneAt = run.rt.now();
  ASSERT_TRUE(run.untilSeen(" log work e_egg", 3000));
  // The limit is the 2000 ms of the framing plus 100 ms of slack.
  EXPECT_LE(run.rt.now() - doneAt, 2100) << "work() at once or after the 2 s framing";
  EXPECT_DOUBLE_EQ(run.rabbit().x(), egg.x) << "no step was walked";
  EXPECT_DOUBLE_EQ(run.rabbit().y(), egg.y);
}

TEST(IslandReactions, AFountainThatJumpsToAPointWithoutEventLeavesTheWalkStoppedAndTheWayOutOpen) {
  IslandRun run;
  run.enter();
  ASSERT_TRUE(run.untilSeen(" log work e_penquan", 300000));
  // Renamed while the fountain is still running, so that "r_egg" finds no clip of its name when
  // the fountain's reaction jumps there.
  for (const auto& e : run.world().lists().events)
    if (e->name() == "e_egg") e->setName("x_egg");
  ASSERT_TRUE(playUntilDone(run, "e_penquan"));
  const rt::Point at{run.rabbit().x(), run.rabbit().y()};
  // Longer than the two-second framing, so an event or a walk that was merely delayed would have
  // begun by now.
  run.rt.advanceBy(3000);
  // onEvent stays set with no event to clear it, which is what holds the rabbit still; the back
  // button must therefore remain the way out.
  EXPECT_TRUE(run.s().onEvent);
  EXPECT_DOUBLE_EQ(run.rabbit().x(), at.x);
  auto bt = run.root->getChildByName("btback");
  EXPECT_DOUBLE_EQ(bt->alpha(), 1);
  const rt::Point p = bt->stageBounds().center();
  run.rt.press(p);
  run.rt.release(p);
  EXPECT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
}

TEST(IslandReactions, TheVolcanoZoomsOutAtTheArrivalAndItsClipStartsTwoOrFourSecondsLater) {
  IslandRun run;
  run.enter();
  ASSERT_TRUE(run.runUntil([&] { return run.reached("r_huoshan"); }, 400000));
  const auto arrivedAt = run.rt.now();
  // The target scale is already set at the arrival, well before the clip's work() begins.
  EXPECT_DOUBLE_EQ(run.s().cameraDesScale, 0.8);
  ASSERT_TRUE(run.untilSeen(" log work e_huoshan", 5000));
  const auto after = run.rt.now() - arrivedAt;
  // Two separate windows, each with 100 ms of slack: 2050 or 4050 passes, while 3000 fails
  // although it lies between them.
  EXPECT_TRUE((after >= 2000 && after <= 2100) || (after >= 4000 && after <= 4100)) << after;
}

}  // namespace
}  // namespace islandtest
