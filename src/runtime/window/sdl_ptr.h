// Owning handles for SDL objects and the video subsystem.
#pragma once

#include <SDL.h>

#include <memory>

namespace rt::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// Holds SDL's video subsystem for its lifetime. SDL counts the holders, so
// sound and other users of SDL can hold it too.
class VideoSubsystem {
 public:
  VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoSubsystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace rt::sdl
