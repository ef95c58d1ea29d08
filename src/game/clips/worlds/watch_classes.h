#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds StoneDoorEvent, FerrisWheelEvent and LuoEvent. Call before the asset
// library is read.
void bindWatchClasses(rt::Library& library);

}  // namespace game
