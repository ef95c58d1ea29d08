// The land: its rabbit, its event clips and, until the land's world clip is
// built, the stand-in world under its name.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindLandWorld(rt::Library& library);

}  // namespace game
