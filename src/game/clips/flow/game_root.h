// The root clip: its frames carry the screens.
#pragma once

#include <memory>

#include "game/clips/worlds/world_clip.h"
#include "runtime/core/movie_clip.h"

namespace game {

class GameRoot : public rt::MovieClip {
 public:
  // The world clip of the frame shown; none on the other frames.
  std::shared_ptr<WorldClip> nowgame() const { return child<WorldClip>("nowgame"); }
};

}  // namespace game
