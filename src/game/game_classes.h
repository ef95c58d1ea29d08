#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds every clip class of the game to its symbol name; called before the
// asset library is read, so that its references to classes check out.
void bindGameClasses(rt::Library& library);

}  // namespace game
