/*
 * Joins an SDL window to a runtime: the stage is drawn into an image and the changed parts of that
 * image are put on screen. Window::turn is one step of the loop: it sleeps until an event, a frame
 * or a timer is due, brings the runtime up to the real clock, then shows what the render hook
 * gathered in the list of changed rectangles. A resize takes a shorter path, syncStageSize and
 * then drawNow, which draws and shows the whole picture at once. The window's surface is fetched
 * again for each use, since a resize replaces it.
 */
#include "runtime/window/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "runtime/core/error.h"
#include "runtime/platform/device.h"
#include "runtime/window/window_impl.h"

namespace rt {

namespace {

// A frame is always due within a second; this only bounds a wait when the
// clock says otherwise.
constexpr std::int64_t kMaxWaitMs = 1000;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 180;

std::string sdlError() { return SDL_GetError(); }

// An empty variable counts as unset. This reads the environment only; whether the display answers
// is known once video has started, through onScreenDriver.
bool displayNamed() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// SDL falls back to drivers that draw nowhere when no display answers.
bool onScreenDriver() {
  // Null until the video subsystem has started, so the answer means something only after that.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// A frame that changes is cheap on one core at 24 frames a second, and every
// further drawing thread costs its wake-ups in every frame: after the first
// picture, drawn on every core so that it shows soon, one thread keeps the
// window's share of the machine lowest.
constexpr int kDrawThreads = 1;

// Rows of 32-bit pixels as the renderer draws them.
bool holdsRendererPixels(const SDL_Surface& s) {
  // The two formats differ only in the top byte, unused in one and alpha in the other, so rows can
  // be copied between them unchanged.
  return s.format->format == SDL_PIXELFORMAT_RGB888 || s.format->format == SDL_PIXELFORMAT_ARGB8888;
}

constexpr const char kNoDisplay[] = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";

}  // namespace

Window::Impl::Impl(Runtime& rt, const WindowOptions& options)
    : runtime(rt), renderer(RenderOptions{options.background}) {
  // The members are already built here, so video has been started before these checks; a throw
  // releases it through the member's own destructor, as ~Impl does not run for a half-built
  // object.
  if (options.width <= 0 || options.height <= 0)
    throw Error("window size must be positive, not " + std::to_string(options.width) + "x" +
                std::to_string(options.height));
  if (!displayNamed()) throw Error(kNoDisplay);
  if (!video.ok()) throw Error("cannot open a window: " + sdlError());
  if (!onScreenDriver()) throw Error(kNoDisplay);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags));
  if (!window) throw Error("cannot open a window: " + sdlError());
  SDL_SetWindowMinimumSize(window.get(), kMinWidth, kMinHeight);
  // Asked for now so that a window without a usable surface fails on opening, not at its first
  // frame.
  if (!SDL_GetWindowSurface(window.get())) throw Error("cannot draw into the window: " + sdlError());

  syncStageSize();
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window.get());
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && std::isfinite(dpi) && dpi > 0)
    runtime.get<Device>().setDpi(dpi);

  // Both clocks are read before the first picture is drawn, so the time that drawing takes counts
  // as passed in clock().
  startTicks = SDL_GetTicks64();
  startTime = runtime.now();
  // A frame in which nothing changed draws and shows nothing.
  runtime.setRenderHook([this] {
    // Aimed again for every frame, because the surface or the stage's size may have changed since
    // the last one.
    aimAtSurface();
    for (const PixelRect& r : renderer.drawChanges(runtime.stage())) addMerged(changed, r);
  });
  drawNow();
  renderer.setThreads(kDrawThreads);
}

Window::Impl::~Impl() {
  // The hook captures this object and the runtime outlives it, so it must be taken away here.
  runtime.setRenderHook({});
  if (pointer == Pointer::Mouse) SDL_CaptureMouse(SDL_FALSE);
}

std::int64_t Window::Impl::clock() const {
  // With 2000 ticks and a runtime time of 500 at the start, 2040 ticks give 540.
  return startTime + static_cast<std::int64_t>(SDL_GetTicks64() - startTicks);
}

void Window::Impl::catchUp() {
  // One reading serves both calls, so they agree on what is late and what is due.
  const std::int64_t now = clock();
  runtime.dropLateFrames(now);
  runtime.advanceTo(now);
}

void Window::Impl::aimAtSurface() {
  // Drawn straight into what is shown, when the surface holds the stage's
  // picture as it is: no copy of the frame.
  SDL_Surface* surface = SDL_GetWindowSurface(window.get());
  // A surface that needs locking has no lasting pixel pointer to draw through. When any condition
  // fails the renderer gets a null target, and show() copies the picture instead.
  const bool direct =
      surface && !SDL_MUSTLOCK(surface) && surface->w == runtime.stage().stageWidth() &&
      surface->h == runtime.stage().stageHeight() && holdsRendererPixels(*surface);
  renderer.setTarget(direct ? static_cast<std::uint8_t*>(surface->pixels) : nullptr, direct ? surface->pitch : 0);
}

void Window::Impl::show() {
  // The list is emptied before anything can fail, so a frame that could not be shown leaves no
  // rectangles for the next turn.
  std::vector<PixelRect> rows;
  rows.swap(changed);
  const PixelView px = renderer.pixels();
  SDL_Surface* surface = SDL_GetWindowSurface(window.get());
  if (!px.data) return;
  // Equal pointers mean the renderer drew into the surface itself, so there is nothing to copy.
  if (surface && px.data == surface->pixels) {
    std::vector<SDL_Rect> shown;
    for (const PixelRect& r : rows) shown.push_back({r.x, r.y, r.width, r.height});
    sendRects(shown);
    return;
  }
  if (!surface || SDL_LockSurface(surface) != 0) {
    // Said once: the same failure would otherwise fill the log every frame.
    if (!showErrorReported) runtime.log("cannot show the frame: " + sdlError());
    showErrorReported = true;
    return;
  }
  // Between a resize and the stage's new picture the sizes differ: what
  // both hold is shown.
  const PixelRect both{0, 0, std::min(px.width, surface->w), std::min(px.height, surface->h)};
  // An image of 1280x720 and a surface of 1000x800 share 1000x720; all of that is copied, as the
  // changed rectangles alone would leave the rest of the surface without a picture.
  if (px.width != surface->w || px.height != surface->h) rows = {both};
  std::vector<SDL_Rect> shown;
  const bool sameFormat = holdsRendererPixels(*surface);
  for (const PixelRect& r : rows) {
    const PixelRect in = r.intersected(both);
    if (in.empty()) continue;
    // Strides are in bytes: with a stride of 5120, pixel (10, 2) lies at 2 * 5120 + 10 * 4 =
    // 10280.
    const std::uint8_t* from =
        px.data + static_cast<std::size_t>(in.y) * px.stride + static_cast<std::size_t>(in.x) * 4;
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(in.y) * surface->pitch +
               static_cast<std::size_t>(in.x) * surface->format->BytesPerPixel;
    if (sameFormat) {
      // Copied row by row, as the two strides may differ and a rectangle may be narrower than the
      // image.
      for (int y = 0; y < in.height; ++y)
        std::memcpy(to + static_cast<std::size_t>(y) * surface->pitch, from + static_cast<std::size_t>(y) * px.stride,
                    static_cast<std::size_t>(in.width) * 4);
    } else {
      SDL_ConvertPixels(in.width, in.height, SDL_PIXELFORMAT_ARGB8888, from, px.stride, surface->format->format, to,
                        surface->pitch);
    }
    shown.push_back({in.x, in.y, in.width, in.height});
  }
  SDL_UnlockSurface(surface);
  sendRects(shown);
}

void Window::Impl::sendRects(const std::vector<SDL_Rect>& shown) {
  if (shown.empty()) return;
  if (SDL_UpdateWindowSurfaceRects(window.get(), shown.data(), static_cast<int>(shown.size())) != 0) {
    if (!showErrorReported) runtime.log("cannot show the frame: " + sdlError());
    showErrorReported = true;
    return;
  }
  // Counts only updates SDL accepted; an empty list returns earlier and is not a frame.
  ++framesShown;
}

void Window::Impl::present() { SDL_UpdateWindowSurface(window.get()); }

void Window::Impl::drawNow() {
  runtime.call(
      [this] {
        aimAtSurface();
        renderer.draw(runtime.stage());
      },
      "render");
  // Replaces the list instead of adding to it, since the whole picture covers any rectangle still
  // waiting.
  changed = {PixelRect{0, 0, renderer.width(), renderer.height()}};
  show();
}

void Window::Impl::drawableSize(int& w, int& h) const {
  w = h = 0;
  SDL_GetWindowSizeInPixels(window.get(), &w, &h);
}

void Window::Impl::syncStageSize() {
  int w = 0, h = 0;
  drawableSize(w, h);
  // An unknown or empty size leaves the stage as it was.
  if (w > 0 && h > 0) runtime.resize(w, h);
}

Point Window::Impl::windowToStage(double x, double y) const {
  // Window coordinates are points; the stage counts drawable pixels.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window.get(), &ww, &wh);
  drawableSize(dw, dh);
  if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {x, y};
  // In a window of 800x600 points with 1600x1200 pixels, (100, 50) becomes (200, 100).
  return {x * dw / ww, y * dh / wh};
}

Point Window::Impl::fingerToStage(float x, float y) const {
  int dw = 0, dh = 0;
  drawableSize(dw, dh);
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) on 1600x1200 pixels is
  // (800, 300).
  return {static_cast<double>(x) * dw, static_cast<double>(y) * dh};
}

Window::Window(Runtime& runtime, const WindowOptions& options) : impl_(std::make_unique<Impl>(runtime, options)) {}
Window::~Window() = default;

bool Window::turn() {
  Impl& w = *impl_;
  if (w.closed) return false;
  std::int64_t due = w.runtime.nextFrameTime();
  if (auto timer = w.runtime.scheduler().nextDue()) due = std::min(due, *timer);
  // A frame due at 1016 with the clock at 1000 gives a wait of 16 ms; one already overdue gives 0,
  // which only polls for events.
  const auto wait = std::clamp<std::int64_t>(due - w.clock(), 0, kMaxWaitMs);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
    // What was due before the input runs before it.
    w.catchUp();
    w.handle(e);
    while (!w.closed && SDL_PollEvent(&e)) w.handle(e);
  }
  // An event may have closed the window, and then no further frame is run or shown.
  if (w.closed) return false;
  w.catchUp();
  if (!w.changed.empty()) w.show();
  return true;
}

bool Window::closed() const { return impl_->closed; }
std::int64_t Window::framesShown() const { return impl_->framesShown; }
std::uint32_t Window::id() const { return SDL_GetWindowID(impl_->window.get()); }

Rgba Window::shownPixel(int x, int y) {
  Impl& w = *impl_;
  SDL_Surface* surface = SDL_GetWindowSurface(w.window.get());
  if (!surface) throw Error("cannot read the window's picture: " + sdlError());
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h)
    throw Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the window");
  std::uint32_t word = 0;
  if (SDL_LockSurface(surface) != 0) throw Error("cannot read the window's picture: " + sdlError());
  const auto* at = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch +
                   static_cast<std::size_t>(x) * surface->format->BytesPerPixel;
  // Converting the one pixel gives the same layout for any surface format: 0xFF336699 reads as red
  // 0x33, green 0x66 and blue 0x99.
  const int failed = SDL_ConvertPixels(1, 1, surface->format->format, at, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                                       &word, sizeof word);
  SDL_UnlockSurface(surface);
  if (failed != 0) throw Error("cannot read the window's picture: " + sdlError());
  // The window is opaque, whatever its surface says of alpha.
  return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word),
          255};
}

bool displayAvailable() {
  if (!displayNamed()) return false;
  // Held for this call only. SDL counts the holders, so a window already open keeps its video.
  const sdl::VideoSubsystem video;
  return video.ok() && onScreenDriver();
}

int runWindow(Runtime& runtime, const WindowOptions& options) {
  // Only rt::Error becomes exit code 1; other exceptions pass through to the caller.
  try {
    Window window(runtime, options);
    while (window.turn()) {
    }
    return 0;
  } catch (const Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}

}  // namespace rt
