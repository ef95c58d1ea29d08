/*
 * Opens real rt::Window objects on a private X server and checks what a player would see and do:
 * size, shown pixels, pace, mouse, touch, focus, resize and quit. The fixture starts the server
 * first, because that sets the display the window then opens on, and turns the loop until the
 * first frame is up. Tests push hand-made SDL events into SDL's queue, turn the loop, and compare
 * the stage's state, the recorded events and the pixels. The last cases build their own runtime,
 * without the fixture.
 */
#include "runtime/window/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/shape.h"
#include "runtime/core/stage.h"
#include "window/xvfb.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

#ifdef __SANITIZE_ADDRESS__
// A constant rather than more #ifdefs, so the code that depends on it is compiled in both kinds of
// build.
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif

constexpr const char kNoXvfb[] = "Xvfb is not on PATH; install the xvfb package to run the window tests";

// Starts a private X server for the test, or returns false when there is none.
bool startXvfb(std::optional<testing_x::Xvfb>& server, testing_x::ScopedEnv& env) {
  // A missing program gives false, which callers turn into a skip. A server that is found but does
  // not come up throws from emplace, so that fails the test instead.
  auto program = testing_x::findOnPath("Xvfb");
  if (!program) return false;
  server.emplace(*program);
  // Mesa's software GL leaks in libraries it unloads, where the leak checker
  // cannot name them; SDL's own renderer needs no GL.
  if (kLeakChecked) {
    // Has to be set before the window exists, since SDL reads these when it picks a renderer. The
    // caller's env puts the old values back.
    env.set("SDL_RENDER_DRIVER", "software");
    env.set("SDL_FRAMEBUFFER_ACCELERATION", "0");
  }
  return true;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run, so no test meets an empty
    // window.
    if (!startXvfb(xvfb, env)) GTEST_SKIP() << kNoXvfb;
    // A button at (100, 100) to (300, 200) on the stage.
    button = rt.make<rt::Sprite>();
    button->setName("button");
    auto face = rt.make<rt::Shape>();
    face->graphics().drawRect(0, 0, 200, 100, {0xFF0000, 1});
    button->addChild(face);
    button->setPosition(100, 100);
    rt.stage().addChild(button);
    button->addEventListener(rt::ev::kClick, rt::ListenerKey::of(this, 0), [this](rt::Event&) { ++clicks; });
    // One list for four event types, so tests can check order across types. Another type added
    // here would show up in the tests that compare the whole list.
    for (const char* type : {rt::ev::kActivate, rt::ev::kDeactivate, rt::ev::kMouseUp, rt::ev::kResize})
      rt.stage().addEventListener(type, rt::ListenerKey::of(this, 1),
                                  [this](rt::Event& e) { stageEvents.push_back(e.type); });
    // Taken before the window is made, so the opening test's limit covers the opening too.
    started = Clock::now();
    window.emplace(rt, rt::WindowOptions{});
    // Let the server's own events of a new window (shown, exposed, focus)
    // pass before a test posts its own.
    ASSERT_TRUE(turnUntil([&] { return window->framesShown() >= 1 && rt.framesRun() >= 1; }));
    stageEvents.clear();  // the stage took the window's size
  }

  // Turns the loop until done() holds or the time is up.
  bool turnUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 2s) {
    // The condition is tested before the deadline, so one that already holds costs no turn. When
    // turn() reports the end of the loop, done() is asked once more, as that last turn may have
    // met it.
    const auto deadline = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() > deadline || !window->turn()) return done();
    }
    return true;
  }
  void post(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 0 for an event a filter dropped and a negative number on error, so only
    // 1 means it was queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Posts the events and lets one loop turn handle them.
  void deliver(std::initializer_list<SDL_Event> events) {
    // All events are queued before the single turn and handled in that order. A test that wants to
    // look at the stage between two events calls deliver twice.
    for (const SDL_Event& e : events) post(e);
    ASSERT_TRUE(window->turn());
  }
  // Coordinates are window pixels and may be negative for a point outside. `which` tells a real
  // mouse (0 here) from SDL_TOUCH_MOUSEID, the mouse SDL makes up from a finger.
  SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->id();
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = window->id();
    return e;
  }
  // Only the message is queued; the X window itself is neither minimised nor unfocused, so these
  // tests cover the reaction to the events alone.
  SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = static_cast<Uint8>(what);
    return e;
  }
  int count(const std::string& type) const {
    return static_cast<int>(std::count(stageEvents.begin(), stageEvents.end(), type));
  }

  // Members go in reverse order: the window closes first, then the runtime, then env restores its
  // variables, and the server stops last, after its client has gone.
  std::optional<testing_x::Xvfb> xvfb;
  testing_x::ScopedEnv env;
  rt::Runtime rt;
  std::shared_ptr<rt::Sprite> button;
  int clicks = 0;
  std::vector<std::string> stageEvents;
  Clock::time_point started;
  std::optional<rt::Window> window;  // last: goes before the runtime
};

TEST_F(WindowTest, OpensAtItsSizeAndShowsFramesOnTheRealClock) {
  EXPECT_TRUE(rt::displayAvailable());
  EXPECT_EQ(rt.stage().stageWidth(), 1280);
  EXPECT_EQ(rt.stage().stageHeight(), 720);
  // The fixture has turned the loop until the runtime's first frame was on screen.
  EXPECT_LT(Clock::now() - started, 2s);
  EXPECT_EQ(window->shownPixel(150, 150), (rt::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(window->shownPixel(600, 400), (rt::Rgba{255, 255, 255, 255}));

  // The runtime's clock follows real time, never ahead of it.
  const auto from = Clock::now();
  // Read after the real clock. If the runtime lags a little at this moment it can catch up later,
  // so its 250 ms may take slightly less real time; hence the 240 below.
  const std::int64_t fromMs = rt.now();
  ASSERT_TRUE(turnUntil([&] { return rt.now() - fromMs >= 250; }));
  EXPECT_GE(Clock::now() - from, 240ms);
}

TEST_F(WindowTest, ShowsOnlyFramesInWhichSomethingChanged) {
  const auto shown = window->framesShown();
  const auto frames = rt.framesRun();
  ASSERT_TRUE(turnUntil([&] { return rt.framesRun() >= frames + 4; }));
  EXPECT_EQ(window->framesShown(), shown);
  // The button now covers x 400 to 600, so (150, 150) turns white and (450, 150) red. Both changes
  // must arrive in one shown frame, although two more frames are run.
  button->setX(400);
  ASSERT_TRUE(turnUntil([&] { return rt.framesRun() >= frames + 6; }));
  EXPECT_EQ(window->framesShown(), shown + 1);
  EXPECT_EQ(window->shownPixel(150, 150), (rt::Rgba{255, 255, 255, 255}));
  EXPECT_EQ(window->shownPixel(450, 150), (rt::Rgba{255, 0, 0, 255}));
}

TEST_F(WindowTest, WaitsWithoutSpinning) {
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  const auto from = Clock::now();
  // The condition never holds, so the loop just turns for the full 500 ms.
  EXPECT_FALSE(turnUntil([] { return false; }, 500ms));
  const double wall = std::chrono::duration<double>(Clock::now() - from).count();
  ::getrusage(RUSAGE_SELF, &after);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  // User plus system time of this process, without the X server, which is a child. Over 0.5 s of
  // wall time the loop may use less than 0.25 s.
  const double cpu =
      seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  EXPECT_LT(cpu, wall / 2) << "cpu " << cpu << " s in " << wall << " s";
}

TEST_F(WindowTest, MouseClickReachesTheButtonAndAReleaseOutsideEndsThePress) {
  // Press and release differ by 10 pixels but both lie on the button, so it is still a click.
  deliver({mouse(SDL_MOUSEBUTTONDOWN, 150, 150), mouse(SDL_MOUSEBUTTONUP, 160, 150)});
  EXPECT_EQ(clicks, 1);

  deliver({mouse(SDL_MOUSEBUTTONDOWN, 150, 150)});
  EXPECT_TRUE(rt.stage().pointerDown());
  deliver({mouse(SDL_MOUSEBUTTONUP, -40, -30)});
  EXPECT_FALSE(rt.stage().pointerDown());
  EXPECT_EQ(clicks, 1);
  // One mouse-up for each release, the one outside the window included.
  EXPECT_EQ(count(rt::ev::kMouseUp), 2);

  // Mouse events that SDL makes from a finger are not a second pointer.
  deliver(
      {mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 150, 150, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, FingersArePixelsAndOnlyTheFirstCounts) {
  // (0.125, 0.2) of 1280x720 is (160, 144): on the button.
  deliver({finger(SDL_FINGERDOWN, 7, 0.125f, 0.2f)});
  EXPECT_TRUE(rt.stage().pointerDown());
  // 0.125 is exact in binary, so 160 can be compared exactly; 0.2f is not, so y gets a tolerance.
  EXPECT_DOUBLE_EQ(rt.stage().pointer().x, 160);
  EXPECT_NEAR(rt.stage().pointer().y, 144, 1e-3);
  // Neither a second finger going up nor a real mouse release may end the press that finger 7
  // holds.
  deliver({finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), finger(SDL_FINGERUP, 8, 0.9f, 0.9f),
           mouse(SDL_MOUSEBUTTONUP, 1000, 600)});
  EXPECT_TRUE(rt.stage().pointerDown());
  // 0.13 of 1280 is 166.4, still on the button, so lifting the first finger there clicks.
  deliver({finger(SDL_FINGERMOTION, 7, 0.13f, 0.2f), finger(SDL_FINGERUP, 7, 0.13f, 0.2f)});
  EXPECT_FALSE(rt.stage().pointerDown());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, FocusAndMinimiseDeactivateAndActivateOnceEach) {
  // Active means focused and not minimised. The repeated loss and the minimising add no second
  // deactivate, and focus gained while still minimised does not activate.
  deliver({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
           windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(stageEvents, std::vector<std::string>{rt::ev::kDeactivate});
  deliver({windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(stageEvents, (std::vector<std::string>{rt::ev::kDeactivate, rt::ev::kActivate}));

  // Losing focus in the middle of a press ends the press.
  stageEvents.clear();
  deliver({mouse(SDL_MOUSEBUTTONDOWN, 150, 150), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(rt.stage().pointerDown());
  EXPECT_EQ(stageEvents, (std::vector<std::string>{rt::ev::kMouseUp, rt::ev::kDeactivate}));
  // The press has already ended, so the late release gives neither a click nor a second mouse-up.
  deliver({mouse(SDL_MOUSEBUTTONUP, 150, 150), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(stageEvents, (std::vector<std::string>{rt::ev::kMouseUp, rt::ev::kDeactivate, rt::ev::kActivate}));
}

TEST_F(WindowTest, ResizingTheWindowResizesTheStage) {
  // A real resize that goes through the X server, so its result comes some turns later and has to
  // be waited for.
  SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), 800, 500);
  ASSERT_TRUE(turnUntil([&] { return rt.stage().stageWidth() == 800 && rt.stage().stageHeight() == 500; }));
  EXPECT_EQ(count(rt::ev::kResize), 1);
  ASSERT_TRUE(turnUntil([&] { return window->framesShown() >= 2; }));
  // (799, 499) is the last pixel of the new size. The button is still red at (150, 150): the stage
  // grows or shrinks and its content is not scaled.
  EXPECT_EQ(window->shownPixel(799, 499), (rt::Rgba{255, 255, 255, 255}));
  EXPECT_EQ(window->shownPixel(150, 150), (rt::Rgba{255, 0, 0, 255}));
}

TEST_F(WindowTest, QuitEndsTheLoopAndLeavesTheRuntimeUsable) {
  post([] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
  }());
  EXPECT_FALSE(window->turn());
  EXPECT_TRUE(window->closed());
  // Once closed, further turns keep returning false.
  EXPECT_FALSE(window->turn());
  // The window goes while the runtime stays; frames can then be run by hand.
  window.reset();
  const auto frames = rt.framesRun();
  rt.runFrames(2);
  EXPECT_EQ(rt.framesRun(), frames + 2);
}

TEST(FullscreenWindow, TakesTheWholeScreen) {
  std::optional<testing_x::Xvfb> xvfb;
  testing_x::ScopedEnv env;
  if (!startXvfb(xvfb, env)) GTEST_SKIP() << kNoXvfb;
  rt::Runtime rt;
  rt::WindowOptions options;
  // The width and height stay at their defaults, which differ from the 1600x900 screen, so the
  // sizes checked below can only come from the screen.
  options.fullscreen = true;
  rt::Window window(rt, options);
  const auto deadline = Clock::now() + 2s;
  using testing_x::Xvfb;
  while (rt.stage().stageWidth() != Xvfb::kScreenWidth && Clock::now() < deadline) ASSERT_TRUE(window.turn());
  EXPECT_EQ(rt.stage().stageWidth(), Xvfb::kScreenWidth);
  EXPECT_EQ(rt.stage().stageHeight(), Xvfb::kScreenHeight);
}

TEST(WindowWithoutDisplay, SaysSoInsteadOfOpening) {
  testing_x::ScopedEnv env;
  env.unset("DISPLAY");
  env.unset("WAYLAND_DISPLAY");
  EXPECT_FALSE(rt::displayAvailable());
  rt::Runtime rt;
  EXPECT_THROW(rt::Window(rt, rt::WindowOptions{}), rt::Error);
  // The constructor throws, but runWindow must turn the same failure into a nonzero result.
  EXPECT_NE(rt::runWindow(rt, rt::WindowOptions{}), 0);
}

TEST(WindowOptions, SizeMustBePositive) {
  rt::Runtime rt;
  // Each pair has one bad side, zero or negative, so width and height are checked separately.
  for (auto [w, h] : {std::pair{0, 720}, std::pair{1280, -1}}) {
    rt::WindowOptions options;
    options.width = w;
    options.height = h;
    EXPECT_THROW(rt::Window(rt, options), rt::Error) << w << "x" << h;
  }
}

}  // namespace
