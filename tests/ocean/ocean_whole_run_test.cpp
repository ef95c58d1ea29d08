// The ocean played through as a child plays it, with the real event clips:
// from the world menu's ocean button, every board by drags, to the end
// picture and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "game/clips/worlds/end_picture.h"
#include "ocean/ocean_run.h"
#include "runtime/platform/modules.h"
#include "support/env_override.h"
#include "support/readable_event.h"
#include "support/temp_dir.h"
#include "support/trace_lines.h"

namespace oceantest {
namespace {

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

// The analytics names handed to the module, in order.
std::vector<std::string> analytics(const OceanRun& run) {
  std::vector<std::string> out;
  for (const std::string& l : testsupport::traced(run.trace, {"analytics"}))
    out.push_back(l.substr(10, l.rfind(" @") - 10));
  return out;
}

int count(const OceanRun& run, const std::string& text) {
  return static_cast<int>(std::count_if(run.trace.begin(), run.trace.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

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
          if (auto p = uncovered(run))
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
  // Known, being mended in the ocean's art; the list only shrinks.
  const std::vector<std::string> known = {
      "e_weiba: t3 is a small piece",
      "e_weiba: h3 is a place outside the band every screen shows",
      "walk from r_weiba: rabbit is off the screen",
      "e_haikui: m1 looks like m2 but takes other pieces",
      "e_haikui: m1 looks like m3 but takes other pieces",
      "e_haikui: m1 looks like m4 but takes other pieces",
      "e_haikui: m2 looks like m3 but takes other pieces",
      "e_haikui: m2 looks like m4 but takes other pieces",
      "e_haikui: m3 looks like m4 but takes other pieces",
      "walk from r_dance: rabbit is off the screen",
      "e_wuzei: h1 looks like h2 but takes other pieces",
      "e_qian: p2a is a small piece",
      "e_qian: h2a is a small place",
      "e_qian: p3a is a small piece",
      "e_qian: h3a is a small place",
      "e_qian: p5a is a small piece",
      "e_qian: p4a is a small piece",
      "e_qian: h4a is a small place",
      "e_qian: h5a is a small place",
      "e_tai: p1a is a piece outside the band every screen shows",
      "e_tai: p2a is a piece outside the band every screen shows",
      "e_tai: p3a is a piece outside the band every screen shows",
      "e_tai: p4a is a piece outside the band every screen shows",
  };
  EXPECT_EQ(readable.findings(), known) << readable.report();
  EXPECT_EQ(analytics(run), (std::vector<std::string>{"海洋尾巴", "海洋海草", "海洋海螺", "海洋海葵", "海洋贝壳跳舞",
                                                      "海洋沉船", "海洋乌贼", "海洋潜艇", "海洋舞台"}));
  // Every drag was a right drop: the chime, then the colour and the shape.
  EXPECT_EQ(count(run, " sound play games done1 "), child.drags());
  EXPECT_EQ(count(run, " sound play man "), 2 * child.drags());

  // Each shape button says its shape once the picture has dropped in.
  run.rt.advanceBy(1100);
  auto con = picture->child<rt::MovieClip>("con");
  for (int i = 1; i <= game::OceanWorld::kEndButtons; ++i) {
    auto bt = con->getChildByName("bt" + std::to_string(i));
    ASSERT_NE(bt, nullptr);
    const std::size_t mark = run.trace.size();
    run.tap(*bt);
    EXPECT_GE(run.timeOf(" sound play man " + bt->propText("shape") + " ", mark), 0) << bt->name();
    run.rt.advanceBy(600);
  }

  // The exit stops the walk and fades to the world menu with its music.
  run.tap(*con->getChildByName("btc"));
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
