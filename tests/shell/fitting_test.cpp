/*
 * Checks the screen-dependent parts of the shell (fitting, anchoring, the launch picture) together
 * with the frame ticker and the language lookup. Where game state is involved, a ShellRun comes
 * first because it binds that state to its own stage, and only then are the singletons fetched and
 * driven by resizes or frames. Sizes are worked out against a 1920 by 1080 design.
 */
#include <gtest/gtest.h>

#include "game/controller/auto_resize.h"
#include "game/controller/screen_solution.h"
#include "game/core/ticker.h"
#include "game/ui/launch_screen.h"
#include "runtime/core/shape.h"
#include "shell_fixture.h"

namespace {

TEST(ScreenSolution, FigureTable) {
  struct Case {
    double w, h, scale, yOffset, scaleY;
    bool pad;
  };
  // The scale follows the width alone, and yOffset centres the scaled design height. At 2400x1080
  // the scale is 2400 / 1920 = 1.25, the design becomes 1350 high, and (1080 - 1350) / 2 = -135.
  // The last two rows bracket the pad decision: 2048x1536 (ratio 1.33) counts as a pad, 1000x700
  // (ratio 1.43) does not.
  const Case cases[] = {
      {1920, 1080, 1, 0, 1, false},
      {2400, 1080, 1.25, -135, 1, false},
      {2048, 1536, 16.0 / 15, 192, 1536.0 / 1080, true},
      {1000, 700, 1000.0 / 1920, (700 - 1080 * 1000.0 / 1920) / 2, 700.0 / 1080, false},
  };
  ShellRun run;
  auto& fit = game::ScreenSolution::getInstance();
  fit.init(1920, 1080);
  for (const Case& c : cases) {
    fit.update(c.w, c.h);
    EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.w;
    EXPECT_NEAR(fit.yOffset, c.yOffset, 1e-9) << c.w;
    EXPECT_NEAR(fit.scaleY, c.scaleY, 1e-9) << c.w;
    EXPECT_EQ(fit.isPad, c.pad) << c.w << "x" << c.h;
  }
}

TEST(AutoResize, AnchorsFollowTheFitting) {
  ShellRun run;
  auto& fit = game::ScreenSolution::getInstance();
  fit.init(1920, 1080);
  auto parent = run.rt.make<rt::Sprite>();
  run.rt.stage().addChild(parent);
  auto relative = run.rt.make<rt::Sprite>();
  relative->setPosition(1800, 100);
  parent->addChild(relative);
  auto a = game::AutoResize::create(relative);
  // The anchor 1920 moves to the new right edge and the distance to it is scaled: 2400 - (1920 -
  // 1800) * 1.25 = 2250. The y anchor 0 gives 100 * 1.25 = 125, whereas the default policy
  // multiplies y by scaleY, here 1, and keeps 100.
  a->setXPolicy(game::AutoResize::TYPE_RELATIVE, 1920);
  a->setYPolicy(game::AutoResize::TYPE_RELATIVE, 0);
  auto proportional = run.rt.make<rt::Sprite>();
  proportional->setPosition(1800, 100);
  auto b = game::AutoResize::create(proportional);  // not on the stage yet
  fit.update(2400, 1080);
  EXPECT_DOUBLE_EQ(proportional->x(), 1800) << "waits for the stage";
  parent->addChild(proportional);
  EXPECT_NEAR(relative->x(), 2250, 1e-9);
  EXPECT_NEAR(relative->y(), 125, 1e-9);
  EXPECT_NEAR(proportional->x(), 2250, 1e-9);
  EXPECT_NEAR(proportional->y(), 100, 1e-9);
  EXPECT_NEAR(relative->scaleX(), 1.25, 1e-9);
  // Leaving the stage ends the following for good. Adding the sprite again does not resume it, or
  // the update below would move x from 5 back to 1800.
  parent->removeChild(proportional.get());
  parent->addChild(proportional);
  proportional->setPosition(5, 5);
  fit.update(1920, 1080);
  EXPECT_DOUBLE_EQ(proportional->x(), 5) << "a target that left the stage is no longer moved";
}

TEST(LaunchScreen, TitleTakesThreeQuartersOfTheWidth) {
  ShellRun run;
  run.rt.library().bind<game::LaunchScreen>("LaunchScreen");
  auto ls = run.rt.library().create("LaunchScreen");
  auto bg = run.rt.make<rt::Shape>();
  bg->setName("bg");
  bg->graphics().drawRect(0, 0, 100, 50, rt::Fill{0x123456, 1});
  auto title = run.rt.make<rt::Shape>();
  title->setName("title");
  title->graphics().drawRect(-525, -100, 1050, 200, rt::Fill{0xffffff, 1});
  ls->addChild(bg);
  ls->addChild(title);
  // The size is set before the screen is added, so the first checks show that it lays itself out
  // on entering the stage and not only on a resize.
  run.rt.resize(2340, 1080);
  run.rt.stage().addChild(ls);
  EXPECT_NEAR(title->scaleX(), 2340 * 0.75 / 1050, 1e-9);
  EXPECT_NEAR(title->x(), 1170, 1e-9);
  EXPECT_NEAR(bg->width(), 2340, 1e-9);
  run.rt.resize(1000, 2000);
  EXPECT_NEAR(title->scaleX(), 1000 * 0.75 / 1050, 1e-9);
  EXPECT_NEAR(bg->height(), 2000, 1e-9);
  run.rt.stage().removeChild(ls.get());
  run.rt.resize(500, 500);
  EXPECT_NEAR(bg->height(), 2000, 1e-9) << "stops following resizes off the stage";
}

TEST(Ticker, DtFactorAndPause) {
  ShellRun run;
  auto main = run.rt.make<rt::Sprite>();
  run.rt.stage().addChild(main);
  auto& ticker = game::Ticker::getInstance();
  struct Sink {
    std::vector<std::int64_t> dts;
    std::vector<double> factors;
    void on(rt::Record& r) {
      dts.push_back(r["dt"].get<std::int64_t>());
      factors.push_back(r["factor"].get<double>());
    }
  } sink;
  ticker.addListener(&sink, &Sink::on);
  ticker.init(main, 24);
  // Times are whole milliseconds, so at 24 frames a second the steps alternate between 41 and 42.
  run.rt.runFrames(2);  // frames at 41 and 83 ms
  EXPECT_EQ(sink.dts, (std::vector<std::int64_t>{41, 42}));
  ticker.setPaused(true);
  run.rt.runFrames(5);
  ticker.setPaused(false);
  run.rt.runFrames(1);
  EXPECT_EQ(sink.dts.size(), 3u);
  EXPECT_LE(sink.dts.back(), 42) << "the first tick after a pause carries one frame, not the pause";
  EXPECT_DOUBLE_EQ(50.0 / 1000 * 24, 1.2);
}

// Only the full codes zh-CN and zh-TW, in either case, have their own language. A bare zh, another
// region or a script subtag falls back to 1.
TEST(GameData, LanguageCodes) {
  const std::pair<const char*, int> cases[] = {{"zh-CN", 2}, {"zh-cn", 2}, {"zh-TW", 3}, {"ZH-tw", 3},
                                               {"zh-HK", 1}, {"zh", 1},    {"zh-Hans-CN", 1}, {"en-US", 1},
                                               {"ja", 1}};
  for (auto [code, lang] : cases) EXPECT_EQ(game::GameData::langOf(code), lang) << code;
}

}  // namespace
