// The launch picture on the main clip's first frame: fits itself to the
// stage directly, since the screen fitting does not exist yet.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class LaunchScreen : public rt::MovieClip {
 public:
  void constructed() override;
  void layout();

 private:
  void onAdded(rt::Event&);
  void onRemoved(rt::Event&);
  void onResize(rt::Event&);
};

}  // namespace game
