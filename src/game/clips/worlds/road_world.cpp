/*
 * Logs the call under the concrete class's name, if a runtime exists.
 */
#include "game/clips/worlds/road_world.h"

#include "runtime/core/runtime.h"

namespace game {

void RoadWorld::missing(std::string_view method) {
  if (runtime()) runtime()->log(className() + " has no " + std::string(method));
}

}  // namespace game
