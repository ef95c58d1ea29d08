// The intro on the root clip's "start" frame: it stops at 214 until its
// start button is clicked, plays on from 252 and fades to the world menu
// at 317.
#pragma once

#include <memory>

#include "runtime/core/movie_clip.h"

namespace game {

class TitleIntro : public rt::MovieClip {
 public:
  static constexpr int kDropFrame = 95;
  static constexpr int kCartoonFrame = 184;
  static constexpr int kWaitFrame = 214;
  static constexpr int kGoOnFrame = 252;
  static constexpr int kLastFrame = 317;

  TitleIntro();

  // The start button, present from the wait frame on.
  std::shared_ptr<rt::MovieClip> startButton() const { return child<rt::MovieClip>("bt"); }

 private:
  void onStart(rt::Event&);
};

}  // namespace game
