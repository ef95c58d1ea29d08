#pragma once

#include "runtime/core/library.h"

namespace game {

// The clip classes of the parental gate and the pages' scrolling.
void bindGateClasses(rt::Library& library);

}  // namespace game
