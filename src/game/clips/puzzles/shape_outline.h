// The target drawing of one piece on a board: frame 1 the empty outline,
// frame 2 the filled shape. Its rotation is the angle a piece turns to, its
// bounds the target of the snap. The flag "done" marks an outline that a
// piece has been snapped into.
#pragma once

#include "runtime/core/movie_clip.h"

namespace game {

class ShapeOutline : public rt::MovieClip {
 public:
  static constexpr const char kDone[] = "done";
  static constexpr int kEmptyFrame = 1;
  static constexpr int kFilledFrame = 2;

  // Stays on the frame it is sent to.
  void constructed() override { stop(); }

  [[nodiscard]] static bool isDone(const rt::DisplayObject& outline) { return outline.propTrue(kDone); }
  static void setDone(rt::DisplayObject& outline, bool done) { outline.setProp(kDone, done); }
  // Any clip can stand for an outline; other objects have no frames to show.
  static void showFrame(rt::DisplayObject& outline, int frame);
};

}  // namespace game
