// Binds the classes of the root clip and its screens to their library
// names; the app calls it before it loads the library.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindFlowClasses(rt::Library& library);

// The stand-in world clips; the real worlds take these names over.
void bindPlaceholderWorlds(rt::Library& library);

}  // namespace game
