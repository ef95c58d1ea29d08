#pragma once

#include "runtime/core/library.h"

namespace game {

// Binds every cue animation, the four rabbits and RabbitSwitchAnim to their
// symbol names; call it before the asset library is read.
void bindCueClasses(rt::Library& library);

}  // namespace game
