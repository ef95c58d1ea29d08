#include "game/bindings/island_binding.h"

#include "game/bindings/island_puzzles_binding.h"
#include "game/clips/flow/placeholder_world.h"
#include "game/clips/worlds/rabbit.h"
#include "game/clips/worlds/watch_only_event.h"
#include "runtime/core/library.h"

namespace game {

void bindIslandWorld(rt::Library& library) {
  bindPlaceholderWorld(library, "DinoIslandWorld", "bgm3");
  library.bind<Rabbit>("IslandRabbit");
  library.bind<LuoEvent>("LuoEvent");
  bindIslandPuzzles(library);
}

}  // namespace game
