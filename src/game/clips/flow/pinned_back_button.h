// A back button that only pins itself to the top-left corner; the clip that
// places it handles its clicks.
#pragma once

#include "game/clips/flow/corner_pin.h"
#include "runtime/core/movie_clip.h"

namespace game {

class PinnedBackButton : public rt::MovieClip {
 public:
  PinnedBackButton();

  const CornerPin& cornerPin() const { return pin_; }

 private:
  CornerPin pin_;
};

}  // namespace game
