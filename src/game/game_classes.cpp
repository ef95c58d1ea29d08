#include "game/game_classes.h"

#include "game/bindings/event_core_binding.h"
#include "game/bindings/island_binding.h"
#include "game/bindings/land_binding.h"
#include "game/bindings/ocean_binding.h"
#include "game/bindings/park_binding.h"
#include "game/bindings/shell_binding.h"

namespace game {

void bindGameClasses(rt::Library& library) {
  // Each name is bound once (the library refuses a second binding), so the
  // order of these calls does not matter.
  bindShell(library);
  bindEventCore(library);
  bindLandWorld(library);
  bindOceanWorld(library);
  bindParkWorld(library);
  bindIslandWorld(library);
}

}  // namespace game
