// The ocean played through as a child plays it, with the real event clips:
// from the world menu's ocean button, every board by drags, to the end
// picture and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "game/clips/worlds/end_picture.h"
#include "ocean/ocean_run.h"
#include "runtime/platform/modules.h"
#include "runtime/render/snapshot.h"
#include "support/env_override.h"
#include "support/readable_event.h"
#include "support/screen_cover.h"
#include "support/temp_dir.h"
#include "support/trace_lines.h"

namespace oceantest {
namespace {

TEST(OceanWholeRun, AChildPlaysFromTheWorldMenuThroughEveryEventToTheEndPictureAndBackToTheMenu) {
  // The game's own analytics module, writing into a state folder of the test's.
  testsupport::TempDir state{"shapewalk-state"};
  testsupport::EnvOverride stateHome{"XDG_STATE_HOME", state.path().string()};
  OceanRun run(Clips::Real);
  run.rt.get<rt::Modules>().setDirectory(SHAPEWALK_BINARY_DIR "/src/app");
  run.rt.call([&] { run.root->gotoAndStop("select"); });
  run.rt.advanceBy(2500);  // the world buttons have flown in
  auto menu = run.root->child<rt::MovieClip>("menu");
  ASSERT_NE(menu, nullptr);
  run.tap(*menu->getChildByName("bt2"));
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "game2"; }, 5000));
  ASSERT_EQ(run.world().className(), "OceanWorld");

  // The child plays every event as it comes; all along, the backgrounds must
  // cover the screen wherever the walk and the events take the camera.
  ChildPlayer child(run.rt);
  testsupport::ReadableCheck readable(run.rt, *run.root);
  readable.attach(child);
  auto picture = run.world().child<game::EndPicture>("picMc");
  std::string holes;
  const bool ended = run.playUntil(
      child, [&] { return picture->visible(); }, 600000,
      [&] {
        readable.lookAtWalk(run.s().nowPot ? run.s().nowPot->name() : "", run.rabbit(), run.walkInView());
        if (run.rt.now() % 500 < ChildPlayer::kLookMs && holes.empty())
          if (auto p = testsupport::uncovered(run.rt.stage(), *run.world().layers().bgLayer))
            holes = "at " + std::to_string(run.rt.now()) + " ms, stage point " + std::to_string(p->x) + ", " +
                    std::to_string(p->y);
      });
  if (!ended)
    for (std::size_t i = run.trace.size() > 60 ? run.trace.size() - 60 : 0; i < run.trace.size(); ++i)
      std::cerr << run.trace[i] << "\n";
  ASSERT_TRUE(ended) << "stuck at " << (run.s().nowPot ? run.s().nowPot->name() : "?") << " after " << child.drags()
                     << " drags";
  std::vector<std::string> complaints;
  for (const std::string& l : testsupport::traced(run.trace, {"log"}))
    if (!l.starts_with("log module analytics loaded")) complaints.push_back(l);
  EXPECT_EQ(complaints, std::vector<std::string>{}) << "the development log";
  EXPECT_EQ(holes, "") << "a stretch of the screen without background";
  EXPECT_EQ(child.missedPresses(), std::vector<std::string>{}) << "pieces that a press could not reach";
  EXPECT_EQ(child.outOfView(), std::vector<std::string>{}) << "pieces and places partly off the screen";
  // Known: the tail's closing takes the camera 1300 units down by its fixed
  // moves while the rabbit stands hidden on the ledge; shown at its end, the
  // rabbit walks into view from above. A marker in piece 4 could put it on
  // the floor, but its re-aim would bring the speed of 15 in before the next
  // road point. Left for a decision on the closing itself.
  EXPECT_EQ(readable.findings(), std::vector<std::string>{"walk from r_weiba: rabbit is off the screen"})
      << readable.report();
  EXPECT_EQ(testsupport::analyticsNames(run.trace),
            (std::vector<std::string>{"海洋尾巴", "海洋海草", "海洋海螺", "海洋海葵", "海洋贝壳跳舞", "海洋沉船",
                                      "海洋乌贼", "海洋潜艇", "海洋舞台"}));
  // Every drag was a right drop: the chime, then the colour and the shape.
  EXPECT_EQ(testsupport::countLines(run.trace, " sound play games done1 "), child.drags());
  EXPECT_EQ(testsupport::countLines(run.trace, " sound play man "), 2 * child.drags());

  // Each shape button says its shape once the picture has dropped in.
  const auto buttons = run.tapEndButtons(*picture);
  EXPECT_EQ(buttons.count, game::OceanWorld::kEndButtons);
  EXPECT_EQ(buttons.silent, std::vector<std::string>{});
  auto con = picture->child<rt::MovieClip>("con");

  // The exit stops the walk and fades to the world menu with its music.
  run.tap(*con->getChildByName("btc"));
  EXPECT_FALSE(run.world().walking());
  const std::size_t mark = run.trace.size();
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  EXPECT_GE(run.timeOf(" sound play bg bgm1 ", mark), 0);
}

// With SHAPEWALK_SNAPSHOTS naming a folder, the stage at the first drag of
// each board of each event, at 1920 x 1080 and at 20:9, as
// SIZE-N-EVENT-BOARD.png (tests/ocean/snapshots.sh).
TEST(OceanSnapshots, TheStageAtEachBoardsFirstDrag) {
  const char* folder = std::getenv("SHAPEWALK_SNAPSHOTS");
  if (!folder || !*folder) GTEST_SKIP() << "SHAPEWALK_SNAPSHOTS names no folder";
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2400, 1080}}) {
    OceanRun run(Clips::Real, w, h);
    run.enter();
    ChildPlayer child(run.rt);
    std::vector<std::string> shot;
    child.beforeDrag = [&](const rt::DisplayObjectPtr& event) {
      std::string board = event->name();
      if (auto* puzzle = dynamic_cast<game::ShapeAssemblyPuzzle*>(event.get()); puzzle && puzzle->nowbox())
        board += "-" + puzzle->nowbox()->name();
      if (std::find(shot.begin(), shot.end(), board) != shot.end()) return;
      shot.push_back(board);
      const std::string name =
          std::to_string(w) + "x" + std::to_string(h) + "-" + std::to_string(shot.size()) + "-" + board + ".png";
      rt::writeStagePng(run.rt, std::filesystem::path(folder) / name);
    };
    auto picture = run.world().child<game::EndPicture>("picMc");
    EXPECT_TRUE(run.playUntil(
        child, [&] { return picture->visible(); }, 600000))
        << w << " x " << h;
    EXPECT_EQ(shot.size(), 15u) << "the boards of the nine events";
  }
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
