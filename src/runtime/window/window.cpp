#include "runtime/window/window.h"

namespace rt {

// Placeholder until the window lands.
bool displayAvailable() { return false; }
int runWindow(Runtime&, const WindowOptions&) { return 1; }

}  // namespace rt
