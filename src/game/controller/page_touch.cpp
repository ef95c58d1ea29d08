/*
 * Stateless helpers around touch events, apart from the press position a PageTap remembers: the
 * press must be recorded before the release is judged.
 */
#include "game/controller/page_touch.h"

#include <cmath>

#include "runtime/core/display_object.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/url_opener.h"

namespace game {

rt::Point PageTap::stagePoint(const rt::Event& touch) {
  return {touch.data.value("stageX", 0.0), touch.data.value("stageY", 0.0)};
}

bool PageTap::isTap(const rt::Event& release) const {
  const rt::Point at = stagePoint(release);
  // Straight-line distance, limit included: 12 across and 16 down is exactly 20 and still a tap.
  return std::hypot(at.x - from_.x, at.y - from_.y) <= kSlop;
}

std::shared_ptr<rt::DisplayObject> partTouched(const rt::Event& touch, const rt::DisplayObjectContainer& holder) {
  const auto* object = dynamic_cast<const rt::DisplayObject*>(touch.target);
  while (object && object->parent() != &holder) object = object->parent();
  if (!object) return nullptr;
  return holder.getChildAt(holder.getChildIndex(object));
}

void openLink(rt::Runtime& runtime, const rt::Record& link, std::string_view what) {
  if (!link.is_string()) {
    runtime.log(std::string(what) + " has no address to open");
    return;
  }
  runtime.get<rt::UrlOpener>().open(link.get<std::string>());
}

}  // namespace game
