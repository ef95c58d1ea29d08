/*
 * Maps progress through one closed formula per curve, without state; p is not clamped here, so
 * keeping it in range is up to the caller.
 */
#include "runtime/time/easing.h"

namespace rt {

namespace {

constexpr double kBackOvershoot = 1.70158;

}  // namespace

double ease(Ease curve, double p) {
  switch (curve) {
    case Ease::Linear:
      return p;
    case Ease::QuadOut:
      return 1 - (1 - p) * (1 - p);
    case Ease::BackOut: {
      // At p = 0.5, q is -0.5 and the result is about 1.088, already past the end value.
      const double q = p - 1;
      return q * q * ((kBackOvershoot + 1) * q + kBackOvershoot) + 1;
    }
  }
  return p;
}

}  // namespace rt
