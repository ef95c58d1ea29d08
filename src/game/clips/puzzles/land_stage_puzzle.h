// The land's closing stage: two boards by kind, then the rabbit dances, the
// camera centres the stage marker `recMc`, the lights come on and the magic
// show `mv` plays; its "over" ends the event and with it the land world.
// The rabbit stays hidden: the world shows its end picture next.
#pragma once

#include "game/clips/puzzles/kind_match_shape_puzzle.h"

namespace game {

class LandStagePuzzle : public KindMatchShapePuzzle, public Initable {
 public:
  static constexpr int kOpeningDelayMs = 1000;
  static constexpr int kShowDelayMs = 1000;
  static constexpr double kZoom = 1;

  LandStagePuzzle();
  void init() override { setUp(); }

 protected:
  void setUp() override;
  void closing() override;

 private:
  void startShow();
};

}  // namespace game
