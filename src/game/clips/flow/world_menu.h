// The world menu on the root clip's "select" frame: four world buttons fly
// in and open their world ("game" + the digit of the name); the menu's own
// back button leads to the intro. Once a world button is taken, nothing
// else on the menu is, so only one switch ever runs.
#pragma once

#include <array>
#include <memory>

#include "runtime/core/movie_clip.h"

namespace game {

class WorldMenu : public rt::MovieClip {
 public:
  static constexpr int kWorlds = 4;
  static constexpr double kFlyFar = 5;
  static constexpr double kFlyNear = 0.8;
  static constexpr double kFlyFarSeconds = 2;
  static constexpr double kFlyNearSeconds = 0.5;
  static constexpr double kPulseScale = 0.9;
  static constexpr double kPulseSeconds = 0.5;
  static constexpr int kOpenDelayMs = 1000;

  WorldMenu();

  // bt1..bt4, null where the library lacks one.
  std::array<std::shared_ptr<rt::MovieClip>, kWorlds> worldButtons() const;
  std::shared_ptr<rt::MovieClip> backButton() const { return child<rt::MovieClip>("btback"); }
  bool worldTaken() const { return worldTaken_; }

 private:
  void start();
  void onWorldPress(rt::Event& e);
  void openWorld(int world);
  void onBack(rt::Event&);
  void stopFollowing();

  bool worldTaken_ = false;
};

}  // namespace game
