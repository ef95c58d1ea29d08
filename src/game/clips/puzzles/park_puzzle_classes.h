#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds the amusement park's shape puzzles to their class names. Call
// before the asset library is read.
void bindParkPuzzleClasses(rt::Library& library);

}  // namespace game
