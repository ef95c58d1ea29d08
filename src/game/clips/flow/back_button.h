// The root clip's back button (btback): pinned to the top-left corner,
// hidden until a world shows it. A click stops the running world and fades
// to the world menu; the music goes on.
#pragma once

#include "game/clips/flow/corner_pin.h"
#include "runtime/core/movie_clip.h"

namespace game {

class BackButton : public rt::MovieClip {
 public:
  BackButton();

  const CornerPin& cornerPin() const { return pin_; }

 private:
  void onClick(rt::Event&);

  CornerPin pin_;
};

}  // namespace game
