// The root clip's settings button (btset): hides itself at once; a click
// opens the volume box.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class SettingsButton : public rt::MovieClip {
 public:
  SettingsButton();

 private:
  void onClick(rt::Event&);
};

}  // namespace game
