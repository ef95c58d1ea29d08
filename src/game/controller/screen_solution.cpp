/*
 * Computes every scale, offset and ratio from the new size before broadcasting, so a RESIZE
 * listener reads values that all belong to one screen size.
 */
#include "game/controller/screen_solution.h"

#include "game/vo/game_data.h"

namespace game {

ScreenSolution& ScreenSolution::getInstance() { return GameData::instance<ScreenSolution>(); }

void ScreenSolution::update(double width, double height) {
  curW = width;
  curH = height;
  scale = width / sw;
  xOffset = 0;
  yOffset = (height - sh * scale) * 0.5;
  scaleX = width / sw;
  scaleY = height / sh;
  ratio = height / width;
  isPad = ratio > 0.7;
  listener_.broadcast("RESIZE");
}

}  // namespace game
