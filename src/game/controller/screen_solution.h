// The fitting of the 1920 x 1080 design space to the screen: fit to the
// width, centred vertically. Tells its listeners "RESIZE" on every update.
#pragma once

#include "game/core/listener.h"

namespace rt {
class Runtime;
}

namespace game {

class ScreenSolution {
 public:
  explicit ScreenSolution(rt::Runtime&) {}
  static ScreenSolution& getInstance();

  void init(double designWidth, double designHeight) {
    sw = designWidth;
    sh = designHeight;
  }
  void update(double width, double height);

  template <class T, class U>
  void addListener(T&& obj, void (U::*fn)(rt::Record&)) {
    listener_.addListener("RESIZE", std::forward<T>(obj), fn);
  }
  template <class T, class U>
  void removeListener(const T* obj, void (U::*fn)(rt::Record&)) {
    listener_.removeListener("RESIZE", obj, fn);
  }

  double sw = 1920, sh = 1080;
  double curW = 0, curH = 0;
  double scale = 1, scaleX = 1, scaleY = 1;
  double xOffset = 0, yOffset = 0;
  double ratio = 0;
  bool isPad = false;

 private:
  Listener listener_;
};

}  // namespace game
