// A menu of two buttons that both open the amusement park ("game3"). No
// frame of the root clip places it; it is kept ready as a layout piece.
// Its buttons wake 1.6 s after it appears, glow under the finger and are
// taken once.
#pragma once

#include <array>
#include <memory>

#include "runtime/core/display_object.h"
#include "runtime/core/movie_clip.h"

namespace game {

class TwoWorldMenu : public rt::MovieClip {
 public:
  static constexpr int kMovDelayMs = 600;
  static constexpr int kWakeDelayMs = 1000;
  static constexpr int kOpenDelayMs = 2000;
  static constexpr double kHoverScale = 1.05;
  static constexpr const char* kTarget = "game3";

  TwoWorldMenu();

  // bt1 and bt2, null where the library lacks one.
  std::array<std::shared_ptr<rt::MovieClip>, 2> buttons() const;
  const rt::GlowFilter& glow() const { return glow_; }

 private:
  void start();
  void playMovs();
  void wake();
  void onOver(rt::Event& e);
  void onOut(rt::Event& e);
  void onClick(rt::Event& e);
  void openPark();

  rt::GlowFilter glow_{.color = 0xFFFF00, .alpha = 1, .blurX = 20, .blurY = 20, .strength = 4};
};

}  // namespace game
