// Small scenes for the renderer tests.
#pragma once

#include <cstdlib>
#include <memory>
#include <ostream>

#include "runtime/core/container.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/render/renderer.h"

namespace rt {

// Found by lookup from gtest's messages.
inline std::ostream& operator<<(std::ostream& os, Rgba p) {
  // The casts make channels print as numbers, since a byte-sized one would go out as a character.
  return os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

}  // namespace rt

namespace scene {

inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline const rt::Rgba kWhite{255, 255, 255, 255};
inline const rt::Rgba kRedPixel{255, 0, 0, 255};

inline std::shared_ptr<rt::Shape> rect(rt::Runtime& rt, rt::DisplayObjectContainer& parent, rt::Rect r,
                                       std::uint32_t color = kRed, double fillAlpha = 1) {
  auto s = rt.make<rt::Shape>();
  // The offset goes into the drawing and the object itself stays at its default position, so a
  // test's setX() or setPosition() adds to r.
  s->graphics().drawRect(r.x, r.y, r.width, r.height, {color, fillAlpha});
  parent.addChild(s);
  return s;
}

inline std::shared_ptr<rt::Sprite> sprite(rt::Runtime& rt, rt::DisplayObjectContainer& parent) {
  auto s = rt.make<rt::Sprite>();
  // The parent keeps the child, so callers may drop the returned pointer.
  parent.addChild(s);
  return s;
}

// The tolerance is inclusive and applies to each channel separately, alpha too.
inline bool near(rt::Rgba a, rt::Rgba b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

// Exact on purpose of the probes: even a faint edge or glow fails.
inline bool isWhite(rt::Rgba p) { return near(p, kWhite, 0); }

}  // namespace scene
