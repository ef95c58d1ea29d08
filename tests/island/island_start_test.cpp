// The island's start: the rabbit stands on the first road point, drops in
// after a second and walks only once its arrival has ended; leaving in the
// first second leaves nothing of the world running.
#include <gtest/gtest.h>

#include "game/cui/control/sound_play_control.h"
#include "island/island_run.h"

namespace islandtest {
namespace {

TEST(IslandStart, TheRabbitStandsForASecondAndWalksOnlyWhenItsArrivalReportsOver) {
  IslandRun run;
  run.enter();
  EXPECT_GE(run.timeOf(" sound play bg bgm3 "), 0);
  // The first entry of the pots list is the start of the road; its origin is converted to scene
  // coordinates to compare with the rabbit's.
  const rt::Point first = run.world().lists().pots.front()->localTo(*run.world().layers().scene, {0, 0});
  EXPECT_NEAR(run.rabbit().x(), first.x, 0.01);
  EXPECT_NEAR(run.rabbit().y(), first.y, 0.01);
  // The backgrounds' bottom edge lies on the stage's bottom edge.
  EXPECT_NEAR(run.world().layers().bgLayer->stageBounds().bottom(), 1080, 0.5);
  // Stops 10 ms short of the full second, so the rabbit must still be standing. The wait for "mv1"
  // below allows 100 ms more, which places the drop between 990 and about 1090 ms.
  run.rt.advanceBy(990);
  EXPECT_EQ(run.rabbit().currentLabel(), "hold1");
  EXPECT_TRUE(run.rabbit().visible());
  EXPECT_FALSE(run.world().walking());

  ASSERT_TRUE(run.runUntil([&] { return run.rabbit().currentLabel() == "mv1"; }, 100));
  auto mv = run.rabbit().child<rt::MovieClip>("mv");
  ASSERT_NE(mv, nullptr);
  // Stays at -1 if "over" is never sent, so the comparison with the clock below can't pass by
  // accident.
  std::int64_t overAt = -1;
  mv->addEventListener("over", rt::ListenerKey::of(&overAt, 0), [&](rt::Event&) { overAt = run.rt.now(); });
  ASSERT_TRUE(run.runUntil([&] { return run.world().walking(); }, 5000));
  // Exact equality is meant: the walk has to begin at the same clock time as the event, not a
  // frame later.
  EXPECT_EQ(overAt, run.rt.now()) << "the walk starts at the arrival's \"over\"";
  EXPECT_EQ(run.rabbit().currentLabel(), "walk1");
  EXPECT_DOUBLE_EQ(run.s().v, 20);
}

// The world is stopped at 500 ms, before the arrival is due, and then watched for 4000 ms, far
// past the moment it would have begun. An unchanged scene x shows that the camera rests too.
TEST(IslandStart, LeavingInTheFirstSecondCallsOffTheArrival) {
  IslandRun run;
  run.enter();
  run.rt.advanceBy(500);
  run.world().stopWork();
  const double sceneX = run.world().layers().scene->x();
  run.rt.advanceBy(4000);
  EXPECT_EQ(run.rabbit().currentLabel(), "hold1");
  EXPECT_FALSE(run.world().walking());
  EXPECT_DOUBLE_EQ(run.world().layers().scene->x(), sceneX);
}

TEST(IslandStart, TheBackButtonInTheFirstSecondLeadsToTheMenuAndNothingOfTheIslandRunsAfterwards) {
  IslandRun run;
  run.enter();
  run.rt.advanceBy(300);
  // A weak pointer, so the test itself does not keep the world alive; it expires only when every
  // owner has let go.
  std::weak_ptr<rt::DisplayObject> world = run.world().shared_from_this();
  auto bt = run.root->getChildByName("btback");
  ASSERT_TRUE(bt && bt->visible());
  const rt::Point p = bt->stageBounds().center();
  run.rt.press(p);
  run.rt.release(p);
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  // Taken once the menu is showing, so log lines written while leaving are not counted, only those
  // of the five seconds after.
  const std::size_t mark = run.trace.size();
  run.rt.advanceBy(5000);
  EXPECT_TRUE(world.expired());
  for (std::size_t i = mark; i < run.trace.size(); ++i)
    EXPECT_EQ(run.trace[i].find(" log "), std::string::npos) << run.trace[i];
}

TEST(IslandStart, LeavingTheWorldSilencesALoopingEffect) {
  IslandRun run;
  run.enter();
  run.rt.call([] { game::SoundPlayControl::playSoundMethod("warn", "sm7", 100); });
  // Set between the start of the sound and stopWork(), so the stop that is found must come from
  // leaving.
  const std::size_t mark = run.trace.size();
  run.rt.call([&] { run.world().stopWork(); });
  EXPECT_GE(run.timeOf(" sound stop warn sm7", mark), 0);
}

}  // namespace
}  // namespace islandtest
