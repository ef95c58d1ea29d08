// The ocean played through, from the world menu's ocean button to the end
// picture and back to the menu, with stand-in event clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/clips/worlds/end_picture.h"
#include "ocean/ocean_run.h"

namespace oceantest {
namespace {

void tap(OceanRun& run, const rt::DisplayObject& object) {
  const rt::Point p = object.stageBounds().center();
  run.rt.press(p);
  run.rt.release(p);
}

// A point of the stage that no background covers, if there is one.
std::optional<rt::Point> uncovered(OceanRun& run) {
  const rt::Stage& stage = run.rt.stage();
  std::vector<rt::Rect> backgrounds;
  for (const auto& bg : run.world().layers().bgLayer->children()) backgrounds.push_back(bg->stageBounds());
  for (int gx = 0; gx <= 8; ++gx)
    for (int gy = 0; gy <= 4; ++gy) {
      const rt::Point p{stage.stageWidth() * gx / 8.0, stage.stageHeight() * gy / 4.0};
      const bool covered = std::any_of(backgrounds.begin(), backgrounds.end(), [&](const rt::Rect& b) {
        return p.x >= b.left() && p.x <= b.right() && p.y >= b.top() && p.y <= b.bottom();
      });
      if (!covered) return p;
    }
  return std::nullopt;
}

TEST(OceanWholeRun, FromTheWorldMenuThroughEveryEventToTheEndPictureAndBackToTheMenu) {
  OceanRun run;
  run.rt.call([&] { run.root->gotoAndStop("select"); });
  run.rt.advanceBy(2500);  // the world buttons have flown in
  auto menu = run.root->child<rt::MovieClip>("menu");
  ASSERT_NE(menu, nullptr);
  tap(run, *menu->getChildByName("bt2"));
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "game2"; }, 5000));
  ASSERT_EQ(run.world().className(), "OceanWorld");

  // The backgrounds cover the screen wherever the walk and the events take the camera.
  auto picture = run.world().child<game::EndPicture>("picMc");
  std::string holes;
  ASSERT_TRUE(run.runUntil(
      [&] {
        if (run.rt.now() % 250 == 0 && holes.empty())
          if (auto p = uncovered(run))
            holes = "at " + std::to_string(run.rt.now()) + " ms, stage point " + std::to_string(p->x) + ", " +
                    std::to_string(p->y);
        return picture->visible();
      },
      200000));
  EXPECT_EQ(holes, "") << "a stretch of the screen without background";
  EXPECT_EQ(run.works(), (std::vector<std::string>{"e_weiba", "e_haicao", "e_beike", "e_haikui", "e_dance", "e_ship",
                                                   "e_wuzei", "e_qian", "e_tai"}));

  // Each shape button says its shape once the picture has dropped in.
  run.rt.advanceBy(1100);
  auto con = picture->child<rt::MovieClip>("con");
  for (int i = 1; i <= game::OceanWorld::kEndButtons; ++i) {
    auto bt = con->getChildByName("bt" + std::to_string(i));
    ASSERT_NE(bt, nullptr);
    const std::size_t mark = run.trace.size();
    tap(run, *bt);
    EXPECT_GE(run.timeOf(" sound play man " + bt->propText("shape") + " ", mark), 0) << bt->name();
    run.rt.advanceBy(600);
  }

  // The exit stops the walk and fades to the world menu with its music.
  tap(run, *con->getChildByName("btc"));
  EXPECT_FALSE(run.world().walking());
  const std::size_t mark = run.trace.size();
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  EXPECT_GE(run.timeOf(" sound play bg bgm1 ", mark), 0);
}

TEST(OceanWorld, ReachingTheEyePointStopsTheEyeOnItsFirstFrame) {
  OceanRun run;
  run.enter();
  ASSERT_TRUE(run.runUntil([&] { return run.pot("r_eye") != nullptr; }));
  auto eye = run.world().layers().frontLayer->child<rt::MovieClip>("eyeMc");
  ASSERT_NE(eye, nullptr);
  const auto& events = run.world().lists().events;
  EXPECT_NE(std::find(events.begin(), events.end(), eye), events.end()) << "registered, never started";
  eye->gotoAndPlay(5);
  ASSERT_TRUE(run.runUntil([&] { return run.s().nowPot && run.s().nowPot->name() == "r_eye"; }));
  EXPECT_EQ(eye->currentFrame(), 1);
  EXPECT_FALSE(eye->isPlaying());
}

}  // namespace
}  // namespace oceantest
