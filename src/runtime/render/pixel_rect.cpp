/*
 * Does the arithmetic of whole-pixel rectangles and keeps a list of them short. covering rounds a
 * real rectangle outwards, united and intersected combine two, and addMerged weighs joining
 * rectangles by the extra pixels their union would draw. An empty rectangle stands for no area,
 * wherever its corner lies.
 */
#include "runtime/render/pixel_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// Two rectangles are drawn as one when that adds no more than this many
// pixels: each drawn rectangle has a fixed cost of its own.
constexpr long kJoinSlack = 64L * 64;

// Negative when the two overlap enough. Two 100 by 100 squares side by side with a gap of 20 waste
// 22000 - 20000 = 2000, so addMerged joins them.
long waste(const PixelRect& a, const PixelRect& b) { return a.united(b).area() - a.area() - b.area(); }

int toPixel(double v) {
  constexpr double lim = 1 << 30;
  return static_cast<int>(std::clamp(v, -lim, lim));
}

}  // namespace

PixelRect PixelRect::covering(const Rect& r, double margin) {
  // A span from 10.4 to 20.2 with margin 2 becomes 8 to 23, a width of 15.
  const double l = std::floor(r.left() - margin), t = std::floor(r.top() - margin);
  const double rr = std::ceil(r.right() + margin), b = std::ceil(r.bottom() + margin);
  if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rr) || !std::isfinite(b)) return {};
  const int x = toPixel(l), y = toPixel(t);
  return {x, y, toPixel(rr) - x, toPixel(b) - y};
}

PixelRect PixelRect::united(const PixelRect& o) const {
  // Otherwise an empty rectangle at 0, 0 would stretch the result to the origin.
  if (o.empty()) return *this;
  if (empty()) return o;
  const int l = std::min(x, o.x), t = std::min(y, o.y);
  return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
  const int l = std::max(x, o.x), t = std::max(y, o.y);
  const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

void addMerged(std::vector<PixelRect>& list, PixelRect r, std::size_t maxCount) {
  if (r.empty()) return;
  // Joining may make r touch others it did not before: look again.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (waste(list[i], r) <= kJoinSlack) {
        r = r.united(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
  }
  list.push_back(r);
  // Past the limit the cheapest pair is joined whatever it wastes; bi is below bj, so erasing bj
  // leaves bi in place.
  while (list.size() > std::max<std::size_t>(maxCount, 1)) {
    std::size_t bi = 0, bj = 1;
    long best = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j)
        if (const long w = waste(list[i], list[j]); w < best) best = w, bi = i, bj = j;
    list[bi] = list[bi].united(list[bj]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace rt
