#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds the piece drawings (with their words), the wordless pieces, the
// outlines and the boards that give words to their pieces. Call before the
// asset library is read.
void bindPuzzleClasses(rt::Library& library);

}  // namespace game
