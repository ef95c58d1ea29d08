// How a following world ends: the finale, then the end picture.
#include <gtest/gtest.h>

#include "engine/world_fixture.h"
#include "game/clips/worlds/end_picture.h"

namespace enginetest {
namespace {

// Runs a world to its end and checks what the finale, the end picture and the picture's exit
// button do to the scene, the walk and the clips. The first test counts frames through the finale;
// the others open the picture directly, wait out its drop and click btc at its stage position.
TEST(WorldClosing, TheFinaleTakesTheSceneAwayPlaysMvAndThenShowsTheEndPicture) {
  WorldRun run;
  auto picture = run.world->child<game::EndPicture>("picMc");
  auto mv = run.world->child<rt::MovieClip>("mv");
  ASSERT_TRUE(picture && mv);
  // Hides the picture beforehand, so that its being visible later can only come from the finale.
  picture->prepare(true);
  run.world->playFinale(1);
  run.rt.runFrames(9);
  EXPECT_TRUE(run.world->getChildByName("scene")) << "the scene stays until the screen is covered";
  run.rt.runFrames(1);
  EXPECT_FALSE(run.world->getChildByName("scene"));
  EXPECT_TRUE(mv->visible());
  EXPECT_TRUE(mv->isPlaying());
  EXPECT_FALSE(run.world->walking());
  EXPECT_FALSE(picture->visible());
  // Frame 22 in all: 10 to cover the screen and 12 more for mv.
  run.rt.runFrames(12);
  EXPECT_TRUE(picture->visible()) << "shown at the finale's \"over\"";
  EXPECT_FALSE(run.btback()->visible());
}

TEST(WorldClosing, TheEndPicturesExitStopsTheWalk) {
  WorldRun run;
  run.world->startWalk();
  ASSERT_TRUE(run.world->walking());
  run.world->showEndPicture(1);
  // The content needs about a second to drop in, so btc is at rest when its position is read.
  run.rt.advanceBy(1100);
  auto btc = run.world->child<rt::MovieClip>("picMc")->child<rt::MovieClip>("con")->getChildByName("btc");
  const rt::Point at = btc->localToGlobal({0, 0});
  run.rt.press(at);
  run.rt.release(at);
  EXPECT_FALSE(run.world->walking());
}

// Only the amusement park freezes its end picture during the exit fade; the
// island stops its clips when the back button leaves, not at this exit.
TEST(WorldClosing, TheExitStopsTheWorldsClipsOnlyWhereTheWorldSaysSo) {
  for (const bool stops : {false, true}) {
    SCOPED_TRACE(stops ? "stops its clips" : "keeps its clips playing");
    TestWorldSetup setup;
    // Stays true in both rounds, so exitStopsClips alone accounts for the different results.
    setup.params.stopWorkStopsClips = true;
    setup.params.exitStopsClips = stops;
    WorldRun run(setup);
    run.world->showEndPicture(1);
    run.rt.advanceBy(1100);
    auto con = run.world->child<rt::MovieClip>("picMc")->child<rt::MovieClip>("con");
    auto mm = con->child<rt::MovieClip>("mm");
    ASSERT_TRUE(mm->isPlaying()) << "plays once the content has dropped in";
    const rt::Point at = con->getChildByName("btc")->localToGlobal({0, 0});
    run.rt.press(at);
    run.rt.release(at);
    // Checked straight after the release, with no time advanced, so the clips stop at the click
    // and not at the end of the fade.
    EXPECT_EQ(mm->isPlaying(), !stops);
  }
}

}  // namespace
}  // namespace enginetest
