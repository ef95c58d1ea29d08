// The desktop window: draws and shows what changed on the stage each frame
// (nothing when nothing did), turns mouse, touch, focus and resize into the
// runtime's events, and drives the real clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/render/renderer.h"

namespace rt {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "shapewalk";
  std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB behind the stage's content
};

// True when a display can be opened (checked without opening a window).
bool displayAvailable();

// An open window bound to a runtime: the stage is the window's drawable size
// in pixels, and the runtime's render hook draws into the window's image.
// The runtime must outlive the window.
class Window {
 public:
  // Opens the window and draws the first picture; throws rt::Error when no
  // window can be opened or the options make no sense.
  Window(Runtime& runtime, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // One turn of the loop: sleeps until input arrives or something is due,
  // handles the input, runs due timers and frames on the real clock and
  // shows the drawn frame. Returns false once the window was closed.
  [[nodiscard]] bool turn();
  bool closed() const;
  // Frames put on the screen so far; a frame in which nothing changed is
  // not shown again.
  std::int64_t framesShown() const;
  // The window's id on the event queue, for tools that post events to it.
  std::uint32_t id() const;
  // A pixel of the window's picture, read back from what was put on screen.
  // Throws rt::Error outside the picture or when it cannot be read.
  [[nodiscard]] Rgba shownPixel(int x, int y);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs until the window is closed; returns the process exit code. The
// runtime's stage is resized to the window's drawable size first. Reports a
// window that cannot be opened in one line on stderr.
int runWindow(Runtime& runtime, const WindowOptions& options);

}  // namespace rt
