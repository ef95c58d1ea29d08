// A caption with one frame per language (1 English, 2 simplified Chinese,
// 3 traditional Chinese): on its frame 1 it goes to the frame of
// GameData::lang and stays there. The kind has two members; one stops
// before it goes.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class LanguageClip : public rt::MovieClip {
 public:
  enum class Arrival { goAtOnce, stopFirst };

  explicit LanguageClip(Arrival arrival = Arrival::goAtOnce);

  Arrival arrival() const { return arrival_; }

 private:
  Arrival arrival_;
};

}  // namespace game
