#include "game/controller/gate_classes.h"

namespace game {

// The gate's view ("ParentGate" in the library) and its parts are plain
// editor clips that ParentCheck reaches by instance name, and SlideCtrller
// works on any clip: nothing needs a class of its own yet. The call stays in
// bindGameClasses so that one added here is bound before the library loads.
void bindGateClasses(rt::Library&) {}

}  // namespace game
