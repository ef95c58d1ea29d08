// What the parents' and the more-apps pages share: telling a tap on one of
// their buttons from a finger that scrolled the page, finding which part of
// the page a touch landed on, and opening an address from the configuration.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/container.h"
#include "runtime/core/event.h"
#include "runtime/core/geom.h"

namespace rt {
class Runtime;
}

namespace game {

// The page follows the finger, so the button a scroll began on is still
// under the finger when it lifts: without this, scrolling would open links.
class PageTap {
 public:
  // How far, in stage pixels, a finger may wander and still tap.
  static constexpr double kSlop = 20;

  void pressed(const rt::Event& press) { from_ = stagePoint(press); }
  bool isTap(const rt::Event& release) const;

  static rt::Point stagePoint(const rt::Event& touch);

 private:
  rt::Point from_;
};

// The child of holder that is the touch's target or holds it; null when the
// target lies elsewhere.
std::shared_ptr<rt::DisplayObject> partTouched(const rt::Event& touch, const rt::DisplayObjectContainer& holder);

// Opens link outside the app through the platform's checked opener. A link
// that is not a text is logged under what and not opened.
void openLink(rt::Runtime& runtime, const rt::Record& link, std::string_view what);

}  // namespace game
