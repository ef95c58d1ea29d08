// A transition placed in a rabbit state that ends standing: on its own
// frame 84 it sends the rabbit that holds it to "hold2" and stops it there,
// whatever state the world chose. That jump removes the transition itself.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class RabbitSwitchAnim : public rt::MovieClip {
 public:
  static constexpr int kSwitchFrame = 84;
  static constexpr char kStandingLabel[] = "hold2";

  RabbitSwitchAnim();

 private:
  void switchRabbit();
};

}  // namespace game
