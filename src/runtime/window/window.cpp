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

bool displayNamed() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// SDL falls back to drivers that draw nowhere when no display answers.
bool onScreenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// An OpenGL that the CPU emulates (no GPU, or a virtual X server) spends
// several times the CPU of SDL's own software renderer on the same frame.
bool emulatedGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  return name &&
         (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}

constexpr const char kNoDisplay[] = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";

}  // namespace

Window::Impl::Impl(Runtime& rt, const WindowOptions& options)
    : runtime(rt), renderer(RenderOptions{options.background}) {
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
  screen.reset(SDL_CreateRenderer(window.get(), -1, 0));
  if (!screen || emulatedGl(screen.get())) {
    screen.reset();
    // Or SDL would put the software renderer's picture through GL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    screen.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!screen) throw Error("cannot draw into the window: " + sdlError());
  const std::uint32_t bg = options.background;
  SDL_SetRenderDrawColor(screen.get(), (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF, 0xFF);

  syncStageSize();
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window.get());
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && std::isfinite(dpi) && dpi > 0)
    runtime.get<Device>().setDpi(dpi);

  startTicks = SDL_GetTicks64();
  startTime = runtime.now();
  runtime.setRenderHook([this] {
    renderer.draw(runtime.stage());
    drawn = true;
  });
  drawNow();
}

Window::Impl::~Impl() {
  runtime.setRenderHook({});
  if (pointer == Pointer::Mouse) SDL_CaptureMouse(SDL_FALSE);
}

std::int64_t Window::Impl::clock() const {
  return startTime + static_cast<std::int64_t>(SDL_GetTicks64() - startTicks);
}

void Window::Impl::catchUp() {
  const std::int64_t now = clock();
  runtime.dropLateFrames(now);
  runtime.advanceTo(now);
}

void Window::Impl::show() {
  drawn = false;
  const PixelView px = renderer.pixels();
  if (px.data) {
    if (!texture || textureWidth != px.width || textureHeight != px.height) {
      texture.reset(
          SDL_CreateTexture(screen.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, px.width, px.height));
      textureWidth = texture ? px.width : 0;
      textureHeight = texture ? px.height : 0;
    }
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, px.data, px.stride) != 0) {
      // Said once: the same failure would otherwise fill the log every frame.
      if (!showErrorReported) runtime.log("cannot show the frame: " + sdlError());
      showErrorReported = true;
      return;
    }
  }
  present();
  ++framesShown;
}

void Window::Impl::present() {
  SDL_RenderClear(screen.get());
  if (texture) SDL_RenderCopy(screen.get(), texture.get(), nullptr, nullptr);
  SDL_RenderPresent(screen.get());
}

void Window::Impl::drawNow() {
  runtime.call([this] { renderer.draw(runtime.stage()); }, "render");
  show();
}

void Window::Impl::syncStageSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(screen.get(), &w, &h) == 0 && w > 0 && h > 0) runtime.resize(w, h);
}

Point Window::Impl::windowToStage(double x, double y) const {
  // Window coordinates are points; the stage counts drawable pixels.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window.get(), &ww, &wh);
  if (ww <= 0 || wh <= 0 || SDL_GetRendererOutputSize(screen.get(), &dw, &dh) != 0) return {x, y};
  return {x * dw / ww, y * dh / wh};
}

Point Window::Impl::fingerToStage(float x, float y) const {
  int dw = 0, dh = 0;
  SDL_GetRendererOutputSize(screen.get(), &dw, &dh);
  return {static_cast<double>(x) * dw, static_cast<double>(y) * dh};
}

Window::Window(Runtime& runtime, const WindowOptions& options) : impl_(std::make_unique<Impl>(runtime, options)) {}
Window::~Window() = default;

bool Window::turn() {
  Impl& w = *impl_;
  if (w.closed) return false;
  std::int64_t due = w.runtime.nextFrameTime();
  if (auto timer = w.runtime.scheduler().nextDue()) due = std::min(due, *timer);
  const auto wait = std::clamp<std::int64_t>(due - w.clock(), 0, kMaxWaitMs);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
    // What was due before the input runs before it.
    w.catchUp();
    w.handle(e);
    while (!w.closed && SDL_PollEvent(&e)) w.handle(e);
  }
  if (w.closed) return false;
  w.catchUp();
  if (w.drawn) w.show();
  return true;
}

bool Window::closed() const { return impl_->closed; }
std::int64_t Window::framesShown() const { return impl_->framesShown; }
std::uint32_t Window::id() const { return SDL_GetWindowID(impl_->window.get()); }

Rgba Window::shownPixel(int x, int y) {
  Impl& w = *impl_;
  int dw = 0, dh = 0;
  SDL_GetRendererOutputSize(w.screen.get(), &dw, &dh);
  if (x < 0 || y < 0 || x >= dw || y >= dh)
    throw Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the window");
  // After a present the back buffer is undefined: compose it again to read.
  SDL_RenderClear(w.screen.get());
  if (w.texture) SDL_RenderCopy(w.screen.get(), w.texture.get(), nullptr, nullptr);
  const SDL_Rect one{x, y, 1, 1};
  std::uint32_t word = 0;
  if (SDL_RenderReadPixels(w.screen.get(), &one, SDL_PIXELFORMAT_ARGB8888, &word, sizeof word) != 0)
    throw Error("cannot read the window's picture: " + sdlError());
  return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word),
          static_cast<std::uint8_t>(word >> 24)};
}

bool displayAvailable() {
  if (!displayNamed()) return false;
  const sdl::VideoSubsystem video;
  return video.ok() && onScreenDriver();
}

int runWindow(Runtime& runtime, const WindowOptions& options) {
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
