// The back button leaves the land from the real screens: within the world's
// first second, and while a reaction is pending; nothing of the left world
// runs afterwards.
#include <gtest/gtest.h>

#include "land_run.h"
#include "runtime/time/tweens.h"

namespace landtest {
namespace {

// The world clip left behind, as the test holds it after the root has moved on.
struct Left {
  std::shared_ptr<game::LandWorld> world;
  double sceneY = 0;
  double rabbitX = 0;
  std::size_t pots = 0;
  int frame = 0;
};

Left leave(LandRun& run) {
  auto bt = run.root->getChildByName("btback");
  Left l{run.root->child<game::LandWorld>("nowgame")};
  run.tap(*bt);
  l.sceneY = l.world->layers().scene->y();
  l.rabbitX = l.world->layers().rabbit->x();
  l.pots = l.world->lists().pots.size();
  l.frame = l.world->layers().rabbit->currentFrame();
  return l;
}

void expectStill(LandRun& run, const Left& l) {
  EXPECT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  run.rt.advanceBy(10000);
  EXPECT_FALSE(l.world->walking());
  EXPECT_EQ(l.world->layers().scene->y(), l.sceneY) << "the opening pan was called off";
  EXPECT_EQ(l.world->layers().rabbit->x(), l.rabbitX);
  EXPECT_EQ(l.world->lists().pots.size(), l.pots) << "no walk started, no piece added";
  EXPECT_EQ(l.world->layers().rabbit->currentFrame(), l.frame) << "no reaction ran";
  EXPECT_FALSE(run.rt.get<rt::Tweens>().isTweening(l.world->layers().scene));
}

TEST(LandLeaving, TheBackButtonWithinTheFirstSecondLeavesAWorldThatNeverWalks) {
  auto run = landRun();
  ASSERT_TRUE(enterFromMenu(*run));
  // Once the fade from the menu has lifted, before the walk begins at 1 s.
  run->rt.advanceBy(700);
  const Left l = leave(*run);
  EXPECT_EQ(l.pots, 0u);
  expectStill(*run, l);
}

TEST(LandLeaving, TheBackButtonDuringAPendingReactionLeavesNothingRunning) {
  auto run = landRun();
  ASSERT_TRUE(enterFromMenu(*run));
  testsupport::ChildPlayer child(run->rt);
  // The poster played; its reaction waits on the rabbit's happy jump.
  ASSERT_TRUE(run->playUntil(
      child, [&] { return run->world().state().doneCount == 1; }, 60000));
  ASSERT_TRUE(run->world().state().onEvent);
  const Left l = leave(*run);
  EXPECT_EQ(l.frame, 3);
  expectStill(*run, l);
  EXPECT_TRUE(l.world->state().onEvent) << "the walk never went on";
}

}  // namespace
}  // namespace landtest
