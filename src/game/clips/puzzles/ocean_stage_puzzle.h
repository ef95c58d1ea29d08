// The ocean's closing stage: four boards by kind stacked one over the other,
// a threefold zoom onto the fourth, then the door, a picture behind it, a
// fade and the closing animation `mv.mov`, whose "over" ends the event. The
// rabbit stays hidden throughout; the world takes it over after "done".
#pragma once

#include "game/clips/puzzles/kind_match_shape_puzzle.h"

namespace game {

class OceanStagePuzzle : public KindMatchShapePuzzle, public Initable {
 public:
  static constexpr int kLastBoard = 4;
  static constexpr double kZoom = 3;
  static constexpr int kCameraMs = 2000;
  static constexpr double kSlideFrom = 500;  // tu5 enters from this far left
  static constexpr double kDarkStep = 0.1;

  OceanStagePuzzle();
  void init() override { setUp(); }

 protected:
  void setUp() override;
  void opening() override;
  void betweenBoxes() override;
  void closing() override;

 private:
  void enterLastBoard();
  void doorOpen();
  void pictureShown();
  void doorClosed();
  void covered();
  void cameraBack();
  std::shared_ptr<rt::MovieClip> clipNamed(const std::string& name) const;
  void hide(std::initializer_list<const char*> names);

  double tu5X_ = 0;  // where tu5 was placed
};

}  // namespace game
