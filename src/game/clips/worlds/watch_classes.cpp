/*
 * Ties each watch-only event class to the library name its clips are looked up by.
 */
#include "game/clips/worlds/watch_classes.h"

#include "game/clips/worlds/watch_only_event.h"

namespace game {

void bindWatchClasses(rt::Library& library) {
  library.bind<StoneDoorEvent>("StoneDoorEvent");
  library.bind<FerrisWheelEvent>("FerrisWheelEvent");
  library.bind<LuoEvent>("LuoEvent");
}

}  // namespace game
