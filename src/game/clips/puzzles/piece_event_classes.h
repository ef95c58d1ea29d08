#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds the tray choice and slot-fill events. Call before the asset library
// is read.
void bindPieceEventClasses(rt::Library& library);

}  // namespace game
