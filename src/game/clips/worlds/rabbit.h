// The rabbit of a world: a state clip whose frames are its poses, chosen by
// label by the world and the event clips. It never plays through its states
// by itself; the parts placed on a state play on their own.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class Rabbit : public rt::MovieClip {
 public:
  void constructed() override { stop(); }
};

// The land world's rabbit. Two of its walking states start a looping effect
// on every entry; it sounds until another effect replaces it or the land
// world stops the group at the next event.
class LandRabbit : public Rabbit {
 public:
  static constexpr int kHopFrame = 8;
  static constexpr int kBalloonFrame = 12;
  static constexpr int kEffectLoops = 1000;

  LandRabbit();
};

}  // namespace game
