// What the root clip and the start-up ask of a running world.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class WorldClip : public rt::MovieClip {
 public:
  // Stops the walk and everything the world drives, for good: the world is
  // being left.
  virtual void stopWork() = 0;
  // Stops only the walk tick while the app is inactive.
  virtual void pauseGame() = 0;
  // Restarts the walk tick's clock, so nothing jumps.
  virtual void continueGame() = 0;
};

}  // namespace game
