// Binds the land's piece events with a drag of their own to their library
// class names. Call before the asset library is read.
#pragma once

#include "runtime/core/library.h"

namespace game {

void bindLandPieceEventClasses(rt::Library& library);

}  // namespace game
