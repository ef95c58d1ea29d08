/*
 * Ties the library name NetworkMonitor to the C++ class of that name.
 */
#include "game/ui/network_classes.h"

#include "game/ui/network_monitor.h"
#include "runtime/core/library.h"

namespace game {

void bindNetworkClasses(rt::Library& library) { library.bind<NetworkMonitor>("NetworkMonitor"); }

}  // namespace game
