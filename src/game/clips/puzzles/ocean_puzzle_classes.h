#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds the ocean's shape puzzles to their class names. Call before the
// asset library is read.
void bindOceanPuzzleClasses(rt::Library& library);

}  // namespace game
