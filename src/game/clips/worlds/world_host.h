// What a world asks of the clip that holds it (the root clip), without
// knowing the screen flow: the back button, the host's scale and the way
// back to the world menu.
#pragma once

#include "runtime/core/display_object.h"

namespace game {

class WorldHost {
 public:
  virtual ~WorldHost() = default;
  // The back button over the world; null where there is none.
  [[nodiscard]] virtual rt::DisplayObjectPtr worldBackButton() const = 0;
  // Stage pixels per world-clip unit, horizontally.
  [[nodiscard]] virtual double worldScale() const = 0;
  // Leaves the world for the world menu.
  virtual void toWorldMenu() = 0;

  // The nearest host above the object, or null.
  static WorldHost* above(const rt::DisplayObject& object);
};

}  // namespace game
