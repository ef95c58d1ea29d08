// Easing curves: progress p from 0 to 1 in, eased progress out (0 at 0 and
// 1 at 1; the back curve overshoots on the way).
#pragma once

namespace rt {

enum class Ease {
  Linear,   // p
  QuadOut,  // 1 - (1 - p)^2
  BackOut,  // q^2 ((s + 1) q + s) + 1 with q = p - 1, s = 1.70158: about 10 % over
};

[[nodiscard]] double ease(Ease curve, double p);

}  // namespace rt
