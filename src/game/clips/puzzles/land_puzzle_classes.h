#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds the land's shape puzzles and the magic hat to their class names.
// Call before the asset library is read.
void bindLandPuzzleClasses(rt::Library& library);

}  // namespace game
