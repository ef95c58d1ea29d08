// The root clip's volume box (setbox): two sliders for the music (bar1) and
// the effects (bar2) levels over a backdrop that closes it. Its creation
// sets the levels of the whole run: music 85.3 / 460, effects 0.5.
#pragma once

#include <memory>

#include "runtime/core/movie_clip.h"

namespace game {

class SettingsBox : public rt::MovieClip {
 public:
  static constexpr double kKnobReach = 230;
  static constexpr double kMusicKnobStart = -144.7;
  static constexpr double kEffectsKnobStart = 0;
  static constexpr double kOpenSeconds = 0.6;
  static constexpr double kClosedY = -1200;

  SettingsBox();

  // Opens the box: the backdrop fades in while the panel drops to y 0.
  void show();

  std::shared_ptr<rt::MovieClip> backdrop() const { return child<rt::MovieClip>("dark"); }
  std::shared_ptr<rt::MovieClip> panel() const { return child<rt::MovieClip>("box"); }
  // bar1 or bar2 of the panel; null when missing.
  std::shared_ptr<rt::MovieClip> bar(int style) const;
  std::shared_ptr<rt::DisplayObject> knobOf(int style) const;
  // The slider being dragged (1 music, 2 effects), 0 before any drag.
  int style() const { return style_; }

  // (knob x + 230) / 460 for a knob at x.
  static double levelAt(double knobX) { return (knobX + kKnobReach) / (2 * kKnobReach); }

 private:
  void start();
  void onBarPress(rt::Event& e);
  void onDragMove(rt::Event& e);
  void onDragEnd(rt::Event&);
  void onBackdropPress(rt::Event&);
  // Puts the dragged knob under the stage point and sets its level.
  void slideTo(const rt::Event& e);
  void setLevel(int style, double knobX);

  std::weak_ptr<rt::MovieClip> moveAim_;
  int style_ = 0;
};

}  // namespace game
