/*
 * Finds the host of a clip by climbing from its parent, so a host never finds itself.
 */
#include "game/clips/worlds/world_host.h"

#include "runtime/core/container.h"

namespace game {

WorldHost* WorldHost::above(const rt::DisplayObject& object) {
  for (rt::DisplayObjectContainer* p = object.parent(); p; p = p->parent())
    if (auto* host = dynamic_cast<WorldHost*>(p)) return host;
  return nullptr;
}

}  // namespace game
