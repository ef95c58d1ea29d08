// Binds the network overlay's class to its library name; the app calls it
// before it loads the library.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindNetworkClasses(rt::Library& library);

}  // namespace game
