// The land played through as a child plays it, with the real event clips:
// from the world menu's land button, every board, tray, slot and uphill gap
// by drags, to the end picture and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "game/clips/worlds/end_picture.h"
#include "land_run.h"
#include "runtime/platform/modules.h"
#include "runtime/time/tweens.h"
#include "support/env_override.h"
#include "support/readable_event.h"
#include "support/screen_cover.h"
#include "support/temp_dir.h"
#include "support/trace_lines.h"

namespace landtest {
namespace {

using Strings = std::vector<std::string>;

TEST(LandWholeRun, AChildPlaysFromTheWorldMenuThroughEveryEventToTheEndPictureAndBackToTheMenu) {
  // The game's own analytics module, writing into a state folder of the test's.
  testsupport::TempDir state{"shapewalk-state"};
  testsupport::EnvOverride stateHome{"XDG_STATE_HOME", state.path().string()};
  auto owned = landRun();
  LandRun& run = *owned;
  run.rt.get<rt::Modules>().setDirectory(SHAPEWALK_BINARY_DIR "/src/app");
  ASSERT_TRUE(enterFromMenu(run));
  ASSERT_EQ(run.world().className(), "LandWorld");
  EXPECT_EQ(run.world().state().sceneYs, (std::vector<double>{195, 43, 924.4, 993, 997, 80, 80}));

  // The child plays every event as it comes; all along, the backgrounds must
  // cover the screen wherever the walk, the zooms and the events take the camera.
  testsupport::ChildPlayer child(run.rt);
  testsupport::ReadableCheck readable(run.rt, *run.root);
  readable.attach(child);
  auto picture = run.world().child<game::EndPicture>("picMc");
  std::string holes;
  Strings reached;
  const bool ended = run.playUntil(
      child, [&] { return picture->visible(); }, 900000,
      [&] {
        const game::LandWalkState& s = run.world().state();
        // The walk is under way and no camera move (nor the opening pan) runs on the scene.
        const bool walking = run.world().walking() && !s.onEvent && !s.ended &&
                             !run.rt.get<rt::Tweens>().isTweening(run.world().layers().scene);
        readable.lookAtWalk(s.nowPot ? s.nowPot->name() : "", *run.world().layers().rabbit, walking);
        if (auto e = run.eventNow(); e && (reached.empty() || reached.back() != e->name()))
          reached.push_back(e->name());
        if (run.rt.now() % 500 < testsupport::ChildPlayer::kLookMs && holes.empty())
          if (auto p = testsupport::uncovered(run.rt.stage(), *run.world().layers().bgLayer))
            holes = "at " + std::to_string(run.rt.now()) + " ms, stage point " + std::to_string(p->x) + ", " +
                    std::to_string(p->y) +
                    (run.world().state().nowPot ? " near " + run.world().state().nowPot->name() : "");
      });
  if (!ended)
    for (std::size_t i = run.trace.size() > 60 ? run.trace.size() - 60 : 0; i < run.trace.size(); ++i)
      std::cerr << run.trace[i] << "\n";
  ASSERT_TRUE(ended) << "stuck at " << (run.world().state().nowPot ? run.world().state().nowPot->name() : "?")
                     << " after " << child.drags() << " drags";
  EXPECT_EQ(reached, (Strings{"e_haibao", "e_mofa", "e_car", "e_keng1", "e_keng3", "e_keng2", "e_ad", "e_bear",
                              "e_door", "e_mushroom", "e_qiqiu", "e_wu"}));
  // The land asks for an interstitial at the ends of three of its events.
  const std::string interstitial = "log [GDTController] interstitial requested";
  Strings complaints;
  for (const std::string& l : testsupport::traced(run.trace, {"log"}))
    if (!l.starts_with("log module analytics loaded") && !l.starts_with(interstitial)) complaints.push_back(l);
  EXPECT_EQ(complaints, Strings{}) << "the development log";
  EXPECT_EQ(testsupport::countLines(run.trace, interstitial), 3);
  EXPECT_EQ(holes, "") << "a stretch of the screen without background";
  EXPECT_EQ(child.missedPresses(), Strings{}) << "pieces that a press could not reach";
  EXPECT_EQ(child.outOfView(), Strings{}) << "pieces and places partly off the screen";
  // Known, to be mended in the puzzles' art and the land's layout (the
  // framing of the clips that reach high with hidden parts); the list only shrinks.
  const Strings known = {
      "e_mofa: hh1 is a place outside the band every screen shows",
      "e_mofa: po1 is a small piece",
      "e_mofa: hd1 is a place outside the band every screen shows",
      "e_mofa: ho1 is a place outside the band every screen shows",
      "e_car: h2 is a place outside the band every screen shows",
      "e_car: h3 looks like h4 but takes other pieces",
      "walk from r_keng3: rabbit is off the screen",
      "e_ad: t1 is a piece outside the band every screen shows",
      "e_ad: t2 is a piece outside the band every screen shows",
      "e_ad: t3 is a piece outside the band every screen shows",
      "e_ad: h1 is a small place",
      "e_mushroom: p12 is a small piece",
      "e_qiqiu: t1 is a piece outside the band every screen shows",
      "e_qiqiu: t2 is a piece outside the band every screen shows",
      "e_qiqiu: t2 is a small piece",
      "e_qiqiu: t3 is a small piece",
      "e_qiqiu: t3 is a piece outside the band every screen shows",
      "e_qiqiu: h1 is a small place",
      "e_qiqiu: h2 is a small place",
      "e_qiqiu: h3 is a small place",
      "e_qiqiu: h2 looks like h3 but takes other pieces",
      "walk from r_qiqiu: rabbit is off the screen",
  };
  EXPECT_EQ(readable.findings(), known) << readable.report();
  EXPECT_EQ(testsupport::analyticsNames(run.trace),
            (Strings{"完成海报", "完成魔法帽", "完成拼小车", "陆地上坡1", "陆地上坡3", "陆地上坡2", "完成指路牌",
                     "完成熊", "完成开石门", "完成蘑菇", "完成拼气球", "陆地舞台"}));
  // Every drag was a right drop: the chime, then the colour and the shape.
  EXPECT_EQ(testsupport::countLines(run.trace, " sound play games done1 "), child.drags());

  // Each of the eight shape buttons says its shape once the picture has dropped in.
  const auto buttons = run.tapEndButtons(*picture);
  EXPECT_EQ(buttons.count, game::LandWorld::kEndButtons);
  EXPECT_EQ(buttons.silent, std::vector<std::string>{});
  auto con = picture->child<rt::MovieClip>("con");

  // The exit stops the walk and fades to the world menu with its music.
  run.tap(*con->getChildByName("btc"));
  EXPECT_FALSE(run.world().walking());
  const std::size_t mark = run.trace.size();
  EXPECT_EQ(testsupport::countLines(run.trace, interstitial), 4) << "and one when the end picture is left";
  ASSERT_TRUE(run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000));
  EXPECT_GE(run.timeOf(" sound play bg bgm1 ", mark), 0);
}

}  // namespace
}  // namespace landtest
