// The desktop window: draws the stage every frame, turns mouse, touch,
// focus and resize into the runtime's events, and drives the real clock.
#pragma once

#include <string>

#include "runtime/core/runtime.h"

namespace rt {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "shapewalk";
};

// True when a display can be opened (checked without opening a window).
bool displayAvailable();
// Runs until the window is closed; returns the process exit code. The
// runtime's stage is resized to the window's drawable size first.
int runWindow(Runtime& runtime, const WindowOptions& options);

}  // namespace rt
