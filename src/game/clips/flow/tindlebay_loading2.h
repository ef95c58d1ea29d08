// The maker's animated logo on the root clip's frame 1: from its frame 2 a
// press jumps to the finale, the jingle plays at 408, and at 480 the root
// clip goes to "start".
#pragma once

#include <string>

#include "runtime/core/movie_clip.h"

namespace game {

class TindlebayLoading2 : public rt::MovieClip {
 public:
  static constexpr int kPressesFrom = 2;
  static constexpr int kFinaleFrame = 370;
  static constexpr int kJingleFrame = 408;
  static constexpr int kLastFrame = 480;

  TindlebayLoading2();

  // The jingle's sound id for a language: Chinese for 2 and 3, else English.
  static std::string jingleFor(int lang);

 private:
  void onPress(rt::Event&);
};

}  // namespace game
