/*
 * Runs the dark overlay's fade frame by frame and checks when it reports, when it leaves the stage
 * and what it keeps from a button below. The tests take the scene for a fresh stage, call dark
 * with an alpha step and then count frames until a condition holds. Listeners go on before the
 * frames that should bring the report, so it is not missed.
 */
#include "game/cui/scenes/dark_scene.h"

#include <gtest/gtest.h>

#include "game/cui/events/dark_event.h"
#include "runtime/core/event_types.h"
#include "shell_fixture.h"

namespace {

struct DarkTest : ::testing::Test {
  std::shared_ptr<game::DarkScene> dark() { return game::DarkScene::getInstanse(run.rt.stage()); }
  // Tests the condition after each frame, so a success is at least 1, and -1 means the limit
  // passed without it.
  int framesUntil(const std::function<bool()>& done, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      run.rt.runFrames(1);
      if (done()) return i;
    }
    return -1;
  }
  ShellRun run;
};

TEST_F(DarkTest, OneDarkOverPerFadeWithDoubleAlpha) {
  auto d = dark();
  int overs = 0;
  d->addEventListener(game::DarkEvent::DARK_OVER, {}, [&](rt::Event&) { ++overs; });
  d->dark(0.1);
  EXPECT_EQ(d->parent(), &run.rt.stage());
  // The call already sets alpha to 0.1, so nine frames bring it to 0.9999999999999999 and the
  // tenth passes 1.
  EXPECT_EQ(framesUntil([&] { return overs > 0; }), 10) << "ten additions of 0.1 stay below 1";
  EXPECT_EQ(framesUntil([&] { return d->parent() == nullptr; }), 11);
  EXPECT_EQ(overs, 1);
}

TEST_F(DarkTest, ASecondDarkDuringTheRiseGivesOneDarkOverToBothCallers) {
  auto d = dark();
  std::vector<int> heard;
  d->addEventListener(game::DarkEvent::DARK_OVER, rt::ListenerKey::of(nullptr, 1), [&](rt::Event&) { heard.push_back(1); });
  d->dark(0.1);
  run.rt.runFrames(3);
  d->addEventListener(game::DarkEvent::DARK_OVER, rt::ListenerKey::of(nullptr, 2), [&](rt::Event&) { heard.push_back(2); });
  // Three frames have raised alpha to 0.4; this call starts again at 0.1, so the rise ends once
  // for both listeners.
  d->dark(0.1);
  EXPECT_DOUBLE_EQ(d->alpha(), 0.1);
  framesUntil([&] { return d->parent() == nullptr; });
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(DarkTest, ADarkDuringTheFallIsAnsweredToo) {
  auto d = dark();
  int overs = 0;
  d->addEventListener(game::DarkEvent::DARK_OVER, {}, [&](rt::Event&) { ++overs; });
  d->dark(0.1);
  framesUntil([&] { return overs == 1; });
  // The report marks the top of the rise, so three frames later the overlay is on its way down.
  run.rt.runFrames(3);
  d->dark(0.1);
  EXPECT_GT(framesUntil([&] { return overs == 2; }), 0);
}

TEST_F(DarkTest, TheOverlayTakesEveryTouchAndKeepsItsSizeUntilTheNextCall) {
  auto button = run.rt.make<rt::Sprite>();
  auto shape = run.rt.make<rt::Shape>();
  shape->graphics().drawRect(0, 0, 100, 100, rt::Fill{0, 1});
  button->addChild(shape);
  run.rt.stage().addChild(button);
  int clicks = 0;
  button->addEventListener(rt::ev::kClick, {}, [&](rt::Event&) { ++clicks; });
  auto d = dark();
  d->dark(0.1);
  run.rt.press({50, 50});
  run.rt.release({50, 50});
  EXPECT_EQ(clicks, 0);
  run.rt.resize(3000, 2000);
  EXPECT_DOUBLE_EQ(d->stageBounds().width, 1920);
  framesUntil([&] { return d->parent() == nullptr; });
  run.rt.press({50, 50});
  run.rt.release({50, 50});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
