// The dinosaur island played through as a child plays it, with the real
// event clips: from the world menu's island button, every board by drags and
// the flight under the fade, to the finale and the end picture, and back to
// the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "game/clips/worlds/end_picture.h"
#include "island/island_run.h"
#include "runtime/platform/modules.h"
#include "support/env_override.h"
#include "support/readable_event.h"
#include "support/temp_dir.h"
#include "support/trace_lines.h"

namespace islandtest {
namespace {

// A point of the stage that no background covers, if there is one.
std::optional<rt::Point> uncovered(IslandRun& run) {
  if (!run.world().getChildByName("scene")) return std::nullopt;  // the finale has taken it away
  const rt::Stage& stage = run.rt.stage();
  std::vector<rt::Rect> backgrounds;
  for (const auto& bg : run.world().layers().bgLayer->children()) backgrounds.push_back(bg->stageBounds());
  for (int gx = 0; gx <= 8; ++gx)
    for (int gy = 0; gy <= 4; ++gy) {
      // The middles of the edge pixels: a background that ends exactly at an
      // edge covers it.
      const rt::Point p{std::clamp(stage.stageWidth() * gx / 8.0, 0.5, stage.stageWidth() - 0.5),
                        std::clamp(stage.stageHeight() * gy / 4.0, 0.5, stage.stageHeight() - 0.5)};
      const bool covered = std::any_of(backgrounds.begin(), backgrounds.end(), [&](const rt::Rect& b) {
        return p.x >= b.left() && p.x <= b.right() && p.y >= b.top() && p.y <= b.bottom();
      });
      if (!covered) return p;
    }
  return std::nullopt;
}

TEST(IslandWholeRun, AChildPlaysFromTheWorldMenuThroughEveryEventToTheEndPictureAndBackToTheMenu) {
  testsupport::TempDir state{"shapewalk-state"};
  testsupport::EnvOverride stateHome{"XDG_STATE_HOME", state.path().string()};
  IslandRun run(Clips::Real);
  run.rt.get<rt::Modules>().setDirectory(SHAPEWALK_BINARY_DIR "/src/app");
  run.rt.call([&] { run.root->gotoAndStop("select"); });
  run.rt.advanceBy(2500);  // the world buttons have flown in
  auto menu = run.root->child<rt::MovieClip>("menu");
  ASSERT_NE(menu, nullptr);
  const rt::Point button = menu->getChildByName("bt4")->stageBounds().center();
  run.rt.press(button);
  run.rt.release(button);
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "game4"; }, 5000));
  ASSERT_EQ(run.world().className(), "DinoIslandWorld");

  ChildPlayer child(run.rt);
  testsupport::ReadableCheck readable(run.rt, *run.root);
  readable.attach(child);
  auto picture = run.world().child<game::EndPicture>("picMc");
  std::string holes;
  const bool ended = run.playUntil(
      child, [&] { return picture->visible(); }, 900000,
      [&] {
        if (run.world().getChildByName("scene"))
          readable.lookAtWalk(run.s().nowPot ? run.s().nowPot->name() : "", run.rabbit(), run.walkInView());
        if (run.rt.now() % 500 < ChildPlayer::kLookMs && holes.empty())
          if (auto p = uncovered(run))
            holes = "at " + std::to_string(run.rt.now()) + " ms, stage point " + std::to_string(p->x) + ", " +
                    std::to_string(p->y) + " near " + (run.s().nowPot ? run.s().nowPot->name() : "?");
      });
  if (!ended)
    for (std::size_t i = run.trace.size() > 60 ? run.trace.size() - 60 : 0; i < run.trace.size(); ++i)
      std::cerr << run.trace[i] << "\n";
  ASSERT_TRUE(ended) << "stuck at " << (run.s().nowPot ? run.s().nowPot->name() : "?") << " after " << child.drags()
                     << " drags";
  std::vector<std::string> complaints;
  for (const std::string& l : testsupport::traced(run.trace, {"log"}))
    // The road asks for piece 4 once more after the flight has added it.
    if (!l.starts_with("log module analytics loaded") && !l.starts_with("log DinoIslandWorld adds piece 4 only once"))
      complaints.push_back(l);
  EXPECT_EQ(complaints, std::vector<std::string>{}) << "the development log";
  EXPECT_EQ(holes, "") << "a stretch of the screen without background";
  EXPECT_EQ(child.missedPresses(), std::vector<std::string>{}) << "pieces that a press could not reach";
  EXPECT_EQ(child.outOfView(), std::vector<std::string>{}) << "pieces and places partly off the screen";
  // Known, in the puzzles' own boards: several stand taller than the band
  // every screen shows, and two have a part of their animation over an
  // outline. The list only shrinks.
  const std::vector<std::string> known = {
      "e_cao: t1 is a piece outside the band every screen shows",
      "e_cao: h1 is a place outside the band every screen shows",
      "e_cao: h3 is a place outside the band every screen shows",
      "e_rock: t1 is a piece outside the band every screen shows",
      "e_rock: t2 is a piece outside the band every screen shows",
      "e_rock: h2 is a place outside the band every screen shows",
      "e_egg: t1 is a piece outside the band every screen shows",
      "e_egg: t2 is a piece outside the band every screen shows",
      "e_egg: t3 is a piece outside the band every screen shows",
      "e_egg: h1 is covered where the child presses",
      "e_egg: h3 is a place outside the band every screen shows",
      "e_cake: t1 is a piece outside the band every screen shows",
      "e_cake: h1 is covered where the child presses",
      "e_cake: h2 is a place outside the band every screen shows",
      "e_cake: t2 is a piece outside the band every screen shows",
      "e_cake: t3 is a piece outside the band every screen shows",
      "e_papa: t2 is a piece outside the band every screen shows",
      "e_papa: h1 is a place outside the band every screen shows",
      "e_bihua: p2a is a piece outside the band every screen shows",
      "e_bihua: p1a is a piece outside the band every screen shows",
      "e_bihua: p3a is a piece outside the band every screen shows",
      "e_bihua: h3a is a place outside the band every screen shows",
  };
  EXPECT_EQ(readable.findings(), known) << readable.report();
  const std::string ship = "完成恐龙岛-时光飞船";
  const std::string egg = "完成恐龙岛-恐龙蛋";
  const std::vector<std::string> names = testsupport::analyticsNames(run.trace);
  EXPECT_EQ(names, (std::vector<std::string>{ship, "完成恐龙岛-恐龙扔兔子", "完成恐龙岛-石像", "完成恐龙岛-恐龙喷泉",
                                             egg, egg, ship, ship, "完成游乐场-壁画", "完成恐龙岛-台阶"}));
  EXPECT_EQ(std::count(names.begin(), names.end(), ship), 3);
  EXPECT_EQ(std::count(names.begin(), names.end(), egg), 2);
  EXPECT_EQ(testsupport::countLines(run.trace, " sound play games done1 "), child.drags());
  EXPECT_EQ(testsupport::countLines(run.trace, " sound play man "), 2 * child.drags());

  const auto buttons = run.tapEndButtons(*picture);
  EXPECT_EQ(buttons.count, game::DinoIslandWorld::kEndButtons);
  EXPECT_EQ(buttons.silent, std::vector<std::string>{});
  auto con = picture->child<rt::MovieClip>("con");

  const rt::Point exit = con->getChildByName("btc")->stageBounds().center();
  run.rt.press(exit);
  run.rt.release(exit);
  EXPECT_FALSE(run.world().walking());
  const std::size_t mark = run.trace.size();
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  EXPECT_GE(run.timeOf(" sound play bg bgm1 ", mark), 0);
}

}  // namespace
}  // namespace islandtest
