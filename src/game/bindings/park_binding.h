// The amusement park: its rabbit, its event clips and, until the park's
// world clip is built, the stand-in world under its name.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindParkWorld(rt::Library& library);

}  // namespace game
