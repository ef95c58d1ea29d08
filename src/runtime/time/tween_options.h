// What a tween is asked to do: which properties go where, over what time,
// with which easing and what happens at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/time/easing.h"

namespace rt {

enum class TweenProp : std::uint8_t { X, Y, ScaleX, ScaleY, Alpha, Rotation };
inline constexpr int kTweenPropCount = 6;

// An end value: absolute from a plain number, or relative to the value the
// property has when the tween starts.
struct TweenEnd {
  // Implicit on purpose: a plain number is the common case.
  TweenEnd(double v) : value(v) {}
  static TweenEnd by(double delta) {
    TweenEnd e(delta);
    e.relative = true;
    return e;
  }
  double value = 0;
  bool relative = false;
};

// The properties to move, e.g. {.y = 0, .alpha = 1} or {.x = TweenEnd::by(dx)}.
// `scale` sets both axes; scaleX or scaleY given as well win for their axis.
// Rotation is in degrees and moves numerically (no short way round).
struct TweenProps {
  std::optional<TweenEnd> x{}, y{}, scaleX{}, scaleY{}, scale{}, alpha{}, rotation{};
};

struct TweenOptions {
  double delay = 0;  // seconds before the tween starts
  Ease ease = Ease::QuadOut;
  // Extra legs after the first; with yoyo each one runs back the other way,
  // so an even count ends on the end values and an odd one on the start.
  int repeat = 0;
  bool yoyo = false;
  // Called at the natural end only: never for a tween that was killed, fully
  // taken over by another or whose target or owner went away.
  std::function<void()> onComplete{};
  // Optional: the tween is dropped once this is gone (e.g. the puzzle that
  // its onComplete acts on).
  std::weak_ptr<const void> owner{};
};

// One leg of a sequence; its delay counts from the end of the leg before.
struct TweenLeg {
  double duration = 0;  // seconds
  TweenProps ends{};
  TweenOptions options{};
};

}  // namespace rt
