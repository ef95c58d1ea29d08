// The app's frame clock: on every frame of its target it broadcasts
// "Ticker" with the milliseconds since the previous frame.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/listener.h"
#include "runtime/core/display_object.h"

namespace rt {
class Runtime;
}

namespace game {

class Ticker {
 public:
  explicit Ticker(rt::Runtime& runtime) : runtime_(runtime) {}
  ~Ticker();
  static Ticker& getInstance();

  // Follows the target's frame event from now on.
  void init(const std::shared_ptr<rt::DisplayObject>& target, unsigned fps = 24);
  void setPaused(bool paused) { isPaused_ = paused; }
  bool isPaused() const { return isPaused_; }
  unsigned fps() const { return fps_; }

  template <class T, class U>
  void addListener(T&& obj, void (U::*fn)(rt::Record&)) {
    listener_.addListener("Ticker", std::forward<T>(obj), fn);
  }
  template <class T, class U>
  void removeListener(const T* obj, void (U::*fn)(rt::Record&)) {
    listener_.removeListener("Ticker", obj, fn);
  }
  Listener& listener() { return listener_; }

 private:
  void onFrame(rt::Event&);

  rt::Runtime& runtime_;
  std::weak_ptr<rt::DisplayObject> target_;
  std::int64_t lastStamp_ = 0;
  unsigned fps_ = 24;
  bool isPaused_ = false;
  Listener listener_;
};

}  // namespace game
