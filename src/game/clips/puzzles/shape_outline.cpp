/*
 * Shows a frame of an outline, ignoring objects that are not movie clips.
 */
#include "game/clips/puzzles/shape_outline.h"

namespace game {

void ShapeOutline::showFrame(rt::DisplayObject& outline, int frame) {
  if (auto* clip = dynamic_cast<rt::MovieClip*>(&outline)) clip->gotoAndStop(frame);
}

}  // namespace game
