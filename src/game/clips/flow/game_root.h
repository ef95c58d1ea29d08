// The root clip: its frames carry the screens (logo on frame 1, "start",
// "select", "game1".."game4"); the back button, the settings button and the
// volume box lie on all of them. The code always goes to a frame and stops.
#pragma once

#include <memory>

#include "game/clips/worlds/world_clip.h"
#include "game/clips/worlds/world_host.h"
#include "runtime/core/movie_clip.h"

namespace game {

class BackButton;
class SettingsButton;
class SettingsBox;

class GameRoot : public rt::MovieClip, public WorldHost {
 public:
  GameRoot();

  // The world clip of the frame shown; none on the other frames.
  std::shared_ptr<WorldClip> nowgame() const { return child<WorldClip>("nowgame"); }
  // btback, btset and setbox; null only in a library without them.
  std::shared_ptr<BackButton> backButton() const;
  std::shared_ptr<SettingsButton> settingsButton() const;
  std::shared_ptr<SettingsBox> settingsBox() const;

  rt::DisplayObjectPtr worldBackButton() const override { return getChildByName("btback"); }
  double worldScale() const override { return scaleX(); }
  void toWorldMenu() override { gotoAndStop("select"); }

  // The nearest root clip above the object, or null.
  static std::shared_ptr<GameRoot> above(const rt::DisplayObject& object);
};

}  // namespace game
