// The closing picture of a world: a backdrop that fades in, content that
// drops in from above with shape buttons that say their shape's name, and an
// exit that fades back to the world menu with the menu music.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/movie_clip.h"

namespace game {

class EndPicture : public rt::MovieClip {
 public:
  struct ShowOptions {
    int buttons = 0;  // shape buttons "bt1".."btN"; missing numbers are skipped
    // The world's own part of the exit, before the fade (stop the walk
    // timer and, where the world does so, its listeners and clips).
    std::function<void()> onExit{};
    bool interstitialOnExit = false;  // the land world asks for one
  };

  // At the world's start: hidden; optionally its content stopped where it stands.
  void prepare(bool stopContent);
  // Shows the picture over the world, centred vertically on the stage.
  void showPicture(ShowOptions options);
  bool shown() const { return shown_; }

 private:
  std::shared_ptr<EndPicture> self();
  void onShapePress(rt::Event& e);
  void onExit(rt::Event&);
  void onDarkOver(rt::Event&);

  ShowOptions options_;
  std::vector<std::weak_ptr<rt::DisplayObject>> hooked_;
  bool shown_ = false;
  bool leaving_ = false;
};

}  // namespace game
