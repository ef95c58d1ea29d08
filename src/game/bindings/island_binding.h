// The dinosaur island: its rabbit, its event clips built so far and, until
// the island's world clip is built, the stand-in world under its name.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindIslandWorld(rt::Library& library);

}  // namespace game
