// The window's state, shared by its loop and its event handling.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "runtime/core/runtime.h"
#include "runtime/render/renderer.h"
#include "runtime/window/sdl_ptr.h"
#include "runtime/window/window.h"

namespace rt {

// Hints that must be in place before SDL's video starts.
struct InputHints {
  InputHints() {
    // Fingers arrive as touch events; mouse events made from them are
    // ignored, and no touch events are made from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The first click on an unfocused window is a click, not just focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own surface, shared memory with the X server: no GL is
    // loaded and only the changed rows are sent.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
};

struct Window::Impl {
  Impl(Runtime& runtime, const WindowOptions& options);
  ~Impl();

  // Real time in the runtime's clock: whole ms, never going back.
  std::int64_t clock() const;
  // Runs the timers and frames due by now.
  void catchUp();
  // Has the renderer draw straight into the window's surface when it can.
  void aimAtSurface();
  // Puts the changed parts of the drawn image on screen, copying them into
  // the window's surface first when they were not drawn there.
  void show();
  void sendRects(const std::vector<SDL_Rect>& shown);
  // Puts the window's picture on screen again.
  void present();
  // The window's size in pixels, or 0 x 0 when unknown.
  void drawableSize(int& w, int& h) const;
  void drawNow();
  void syncStageSize();
  Point windowToStage(double x, double y) const;
  Point fingerToStage(float x, float y) const;

  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& e);
  void pressMouse(Point p);
  void releaseMouse(Point p);
  void pressFinger(const SDL_TouchFingerEvent& f);
  void moveFinger(const SDL_TouchFingerEvent& f);
  void releaseFinger(const SDL_TouchFingerEvent& f);
  void cancelPress();
  void updateActivation();

  Runtime& runtime;
  InputHints hints;
  sdl::VideoSubsystem video;
  sdl::WindowPtr window;
  Renderer renderer;
  std::vector<PixelRect> changed;  // drawn, not yet on screen

  std::uint64_t startTicks = 0;
  std::int64_t startTime = 0;
  bool closed = false;
  bool showErrorReported = false;
  std::int64_t framesShown = 0;

  // One pointer at a time: the mouse or one finger.
  enum class Pointer { None, Mouse, Finger } pointer = Pointer::None;
  SDL_TouchID touchId = 0;
  SDL_FingerID fingerId = 0;

  // Active means focused and not minimised; the runtime hears each change once.
  bool focused = true;
  bool minimized = false;
  bool active = true;
};

}  // namespace rt
