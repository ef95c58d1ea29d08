// Leaving the park by the back button: during the opening ride, during the
// walk, and right after the train, nothing of the park goes on running.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/cui/control/sound_play_control.h"
#include "park/park_run.h"

namespace parktest {
namespace {

// Every clip in the subtree stands still.
bool allStopped(const rt::DisplayObject& o) {
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&o); clip && clip->isPlaying()) return false;
  if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (!allStopped(*child)) return false;
  return true;
}

class ParkLeave : public ::testing::Test {
 protected:
  void SetUp() override {
    run.enter();
    run.rt.advanceBy(1);
    ASSERT_TRUE(run.inPark());
    world = std::static_pointer_cast<game::ParkWorld>(run.world().shared_from_this());
  }

  // The back button, then what must hold at once and after it, while the
  // world is kept alive past the fade so that anything still scheduled on
  // it would show.
  void leave(const std::function<void(game::ParkWorld&)>& afterFade = {}) {
    auto bt = run.root->getChildByName("btback");
    ASSERT_TRUE(bt->visible());
    auto w = world.lock();
    ASSERT_NE(w, nullptr);
    run.tap(*bt);
    EXPECT_FALSE(w->walking());
    EXPECT_FALSE(w->adjusting()) << "the ride's pan";
    EXPECT_TRUE(allStopped(*w));
    const rt::Point scene{w->layers().scene->x(), w->layers().scene->y()};
    const double zoom = w->layers().scene->scaleX();
    const std::size_t mark = run.trace.size();
    ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
    run.rt.advanceBy(1500);
    EXPECT_FALSE(w->walking());
    EXPECT_FALSE(w->adjusting());
    EXPECT_DOUBLE_EQ(w->layers().scene->x(), scene.x);
    EXPECT_DOUBLE_EQ(w->layers().scene->y(), scene.y);
    EXPECT_DOUBLE_EQ(w->layers().scene->scaleX(), zoom);
    EXPECT_TRUE(allStopped(*w));
    EXPECT_FALSE(run.seen(" sound play warn ", mark));
    if (afterFade) afterFade(*w);
    w.reset();
    EXPECT_TRUE(world.expired()) << "something still holds the park";
  }

  ParkRun run;
  std::weak_ptr<game::ParkWorld> world;
};

TEST_F(ParkLeave, BeforeTheRideHasStartedTheRideNeverStarts) {
  run.rt.advanceBy(500);
  leave();
}

TEST_F(ParkLeave, DuringTheRideItsPanEnds) {
  run.rt.advanceBy(2000);
  ASSERT_TRUE(world.lock()->adjusting());
  leave();
}

TEST_F(ParkLeave, DuringTheWalkItStopsTheWalkAndNoLongerHearsItsScene) {
  ASSERT_TRUE(run.runUntil([&] { return run.world().walking(); }, 10000));
  run.rt.advanceBy(2000);
  auto scene = run.world().layers().scene;
  // A looping effect, as an animation of the park may leave one sounding.
  game::SoundPlayControl::playSoundMethod("warn", "train2", 1000);
  const std::size_t mark = run.trace.size();
  leave();
  EXPECT_TRUE(run.seen(" sound stop warn train2", mark));
  for (const char* type : {"position", "manual_scene", "rabbit_in"}) EXPECT_FALSE(scene->hasEventListener(type)) << type;
}

TEST_F(ParkLeave, RightAfterTheTrainTheZoomBackNeverComes) {
  ChildPlayer child(run.rt);
  ASSERT_TRUE(run.playUntil(child, [&] { return run.seen("完成游乐场-装火车"); }, 120000));
  // The train zoomed out toward 0.7; its reaction zooms back to 1 a second later.
  EXPECT_DOUBLE_EQ(run.s().cameraDesScale, 0.7);
  leave([](game::ParkWorld& w) { EXPECT_DOUBLE_EQ(w.state().cameraDesScale, 0.7); });
}

TEST_F(ParkLeave, TheZoomBackAfterTheTrainWaitsForItsSecond) {
  ChildPlayer child(run.rt);
  ASSERT_TRUE(run.playUntil(child, [&] { return run.seen("完成游乐场-装火车"); }, 120000));
  run.rt.advanceBy(1100);
  EXPECT_DOUBLE_EQ(run.s().cameraDesScale, 1);
}

}  // namespace
}  // namespace parktest
