#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds the dinosaur island's ten puzzles to their class names. Call before
// the asset library is read.
void bindIslandPuzzleClasses(rt::Library& library);

}  // namespace game
