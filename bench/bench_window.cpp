// The game in its window, as a family machine runs it: CPU share of one core
// on the world menu while its buttons fly in (3 s), while the wheel on the
// park button turns for the first time (4 s), then idle on it and while the
// ocean's rabbit walks (10 s each; the process's CPU time), start to the
// first frame on screen, and the peak resident memory; and, headless, one
// frame of the idle menu on one core. The window's figures need a display:
// run it under Xvfb at 1920 x 1080, e.g.
//   Xvfb :77 -screen 0 1920x1080x24 & DISPLAY=:77 build-release/bench/bench_window
// Sound plays silent: the figures are the window's, not the mixer's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "game/game_classes.h"
#include "runtime/core/error.h"
#include "runtime/core/movie_clip.h"
#include "runtime/driver/app_setup.h"
#include "runtime/driver/object_path.h"
#include "runtime/platform/package_info.h"
#include "runtime/render/renderer.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"
#include "runtime/window/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double peakResidentMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;
}

struct Game {
  Game() : rt(rt::Runtime::Options{.width = 1920, .height = 1080}) {
    rt.get<rt::Tweens>();
    rt.get<rt::Timers>();
    rt.get<rt::Package>().set(rt::PackageInfo::load(SHAPEWALK_SOURCE_DIR "/assets/package.json"));
    rt::startApp(rt, rt::AppSetup{"library", "MainApp", [](rt::Library& l) { game::bindGameClasses(l); }},
                 SHAPEWALK_SOURCE_DIR "/assets");
  }
  void tap(const std::string& path) {
    const rt::PathLookup found = rt::findObject(rt, path);
    if (!found.object) throw rt::Error("no " + path + ": " + found.missing);
    const rt::Point at = found.object->stageBounds().center();
    rt.press(at);
    rt.release(at);
  }
  std::string screen() {
    auto game = std::dynamic_pointer_cast<rt::MovieClip>(rt::findObject(rt, "root.game").object);
    return game ? game->currentLabel() : "";
  }
  // Runs the virtual clock until done() holds, at most limitMs.
  bool runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    for (std::int64_t t = 0; t < limitMs && !done(); t += 50) rt.advanceBy(50);
    return done();
  }
  // Headless, before the window opens: past the logo to the world menu.
  bool toWorldMenu() {
    if (!runUntil([&] { return rt::findObject(rt, "root.game.intro.bt").object != nullptr; }, 40000)) return false;
    rt.advanceBy(1500);
    tap("root.game.intro.bt");
    return runUntil([&] { return screen() == "select"; }, 10000);
  }
  rt::Runtime rt;
};

// Turns the window's loop for the time and returns the CPU share of a core.
double cpuShare(rt::Window& window, std::chrono::milliseconds span, std::int64_t& shown) {
  const double cpu0 = cpuSeconds();
  const auto shown0 = window.framesShown();
  const auto t0 = Clock::now();
  while (Clock::now() - t0 < span)
    if (!window.turn()) break;
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  shown = window.framesShown() - shown0;
  return (cpuSeconds() - cpu0) / wall * 100;
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
  if (!rt::displayAvailable()) return state.SkipWithError("no display: run under Xvfb");
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Game game;
    rt::Window window(game.rt, rt::WindowOptions{.width = 1920, .height = 1080});
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (window.framesShown() < 1) state.SkipWithError("no frame was shown");
  }
}
BENCHMARK(BM_WindowStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WindowIdleOnMenuThenOceanWalk(benchmark::State& state) {
  if (!rt::displayAvailable()) return state.SkipWithError("no display: run under Xvfb");
  for (auto _ : state) {
    Game game;
    if (!game.toWorldMenu()) return state.SkipWithError("the world menu did not open");
    rt::Window window(game.rt, rt::WindowOptions{.width = 1920, .height = 1080});
    std::int64_t shown = 0;
    // The buttons fly in first. Then the wheel on the park button turns
    // once, its looks drawn into the cache; idle is what follows.
    state.counters["menu_entry_cpu_pct"] = cpuShare(window, std::chrono::seconds(3), shown);
    state.counters["menu_first_turn_cpu_pct"] = cpuShare(window, std::chrono::seconds(4), shown);
    state.counters["menu_cpu_pct"] = cpuShare(window, std::chrono::seconds(10), shown);
    state.counters["menu_frames_shown"] = static_cast<double>(shown);
    game.tap("root.game.menu.bt2");
    (void)cpuShare(window, std::chrono::milliseconds(2500), shown);
    if (game.screen() != "game2") return state.SkipWithError("the ocean did not open");
    state.counters["ocean_cpu_pct"] = cpuShare(window, std::chrono::seconds(10), shown);
    state.counters["ocean_frames_shown"] = static_cast<double>(shown);
    state.counters["peak_rss_mb"] = peakResidentMb();
  }
}
BENCHMARK(BM_WindowIdleOnMenuThenOceanWalk)->Iterations(1)->Unit(benchmark::kSecond);

// One frame of the idle world menu on one core, as the window draws it (the
// wheel turns, its looks from the cache after its first turn); headless, so
// the figure holds no present.
void BM_MenuFrameIdleOnOneCore(benchmark::State& state) {
  Game game;
  if (!game.toWorldMenu()) return state.SkipWithError("the world menu did not open");
  game.rt.advanceBy(3500);
  rt::Renderer renderer(rt::RenderOptions{0xFFFFFF, 1});
  renderer.draw(game.rt.stage());
  for (auto _ : state) {
    state.PauseTiming();
    game.rt.runFrames(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(renderer.drawChanges(game.rt.stage()));
  }
}
BENCHMARK(BM_MenuFrameIdleOnOneCore)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
