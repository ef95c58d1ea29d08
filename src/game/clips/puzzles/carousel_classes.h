// Binds the park's carousel event to its library class name. Call before
// the asset library is read.
#pragma once

#include "runtime/core/library.h"

namespace game {

void bindCarouselClasses(rt::Library& library);

}  // namespace game
