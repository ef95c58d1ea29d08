// Binds the park's puzzles by kind to their class names. Call before the
// asset library is read.
#pragma once

#include "runtime/core/library.h"

namespace game {

void bindParkKindClasses(rt::Library& library);

}  // namespace game
