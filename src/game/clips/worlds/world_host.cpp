#include "game/clips/worlds/world_host.h"

#include <cmath>

#include "runtime/core/container.h"

namespace game {

WorldHost* WorldHost::above(const rt::DisplayObject& object) {
  for (rt::DisplayObjectContainer* p = object.parent(); p; p = p->parent())
    if (auto* host = dynamic_cast<WorldHost*>(p)) return host;
  return nullptr;
}

rt::DisplayObjectPtr WorldHost::backButtonAbove(const rt::DisplayObject& object) {
  const WorldHost* host = above(object);
  return host ? host->worldBackButton() : nullptr;
}

double WorldHost::scaleAbove(const rt::DisplayObject& object) {
  const WorldHost* host = above(object);
  const double s = host ? host->worldScale() : 1;
  return std::isfinite(s) && s > 0 ? s : 1;
}

}  // namespace game
