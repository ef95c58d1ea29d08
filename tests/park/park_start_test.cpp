// The park's start: the rabbit hidden on the first road point, the opening
// ride a second later with the camera following it, and the walk from the
// ride's "rabbit_in"; and a jump that finds no road left.
#include <gtest/gtest.h>

#include <cmath>

#include "game/clips/worlds/end_picture.h"
#include "park/park_run.h"

namespace parktest {
namespace {

int pieces(const ParkRun& run, int n) {
  int count = 0;
  for (const auto& c : run.scene().children()) count += c->className() == "MSCENE" + std::to_string(n);
  return count;
}

TEST(ParkStart, TheRabbitRidesInHiddenAndWalksFromTheFirstPointWhenTheRideHasBroughtItIn) {
  ParkRun run;
  run.enter();
  run.rt.advanceBy(1);
  ASSERT_TRUE(run.inPark());
  EXPECT_TRUE(run.seen(" sound play bg bgm3 "));
  const auto& pots = run.world().lists().pots;
  ASSERT_FALSE(pots.empty());
  EXPECT_FALSE(run.rabbit().visible());
  EXPECT_DOUBLE_EQ(run.rabbit().x(), pots.front()->x());
  EXPECT_DOUBLE_EQ(run.rabbit().y(), pots.front()->y());
  EXPECT_EQ(pieces(run, 1), 1);
  EXPECT_EQ(pieces(run, 2), 0);
  // The scene stays where the editor placed it.
  EXPECT_DOUBLE_EQ(run.scene().x(), 0);
  EXPECT_DOUBLE_EQ(run.scene().y(), 0);
  EXPECT_FALSE(run.world().child<game::EndPicture>("picMc")->visible());
  auto finale = run.world().child<rt::MovieClip>("mv");
  EXPECT_FALSE(finale->visible());
  EXPECT_FALSE(finale->isPlaying());
  EXPECT_TRUE(run.root->getChildByName("btback")->visible());

  auto ride = run.world().layers().frontLayer->child<rt::MovieClip>("long");
  ASSERT_NE(ride, nullptr);
  run.rt.advanceBy(950);
  EXPECT_FALSE(ride->isPlaying());
  EXPECT_FALSE(run.world().adjusting());
  run.rt.advanceBy(100);
  EXPECT_TRUE(ride->isPlaying());
  EXPECT_TRUE(run.world().adjusting());

  ASSERT_TRUE(run.runStepping([&] { return run.world().walking(); }, 10000, [&] {
    if (!run.world().walking()) {
      EXPECT_FALSE(run.rabbit().visible()) << run.rt.now();
    }
  }));
  EXPECT_TRUE(run.rabbit().visible());
  EXPECT_FALSE(run.world().adjusting());
  EXPECT_NEAR(std::hypot(run.s().vx, run.s().vy), 20, 1e-9);
  EXPECT_EQ(run.s().nowPot, pots.front());
  EXPECT_EQ(pieces(run, 2), 1);
  // The ride stops on the frame after its report, where the train stays.
  run.rt.advanceBy(100);
  EXPECT_EQ(ride->currentFrame(), 117);
  EXPECT_FALSE(ride->isPlaying());
}

TEST(ParkStart, AJumpWithNoRoadLeftToAimAtEndsTheWalkAndSaysSo) {
  ParkRun run;
  run.enter();
  ASSERT_TRUE(run.runUntil([&] { return run.world().walking(); }, 10000));
  const auto& pots = run.world().lists().pots;
  const std::size_t mark = run.trace.size();
  // Jump after jump to the end of the road there is so far.
  for (std::size_t k = 1; k < pots.size(); ++k) {
    EXPECT_FALSE(run.s().ended) << k;
    run.world().directToNextPot();
  }
  EXPECT_TRUE(run.s().ended);
  EXPECT_EQ(run.s().nowPot, pots.back());
  EXPECT_TRUE(run.seen("directToNextPot has no road point after " + pots.back()->name(), mark));
  run.world().directToNextPot();
  EXPECT_TRUE(run.seen("directToNextPot has no road point to land on", mark));
}

}  // namespace
}  // namespace parktest
