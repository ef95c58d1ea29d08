// The ocean: its world clip with its rabbit, end picture and cheer, and its
// event clips.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindOceanWorld(rt::Library& library);

// The world clip's half alone, for a run with stand-ins for the event clips.
void bindOceanWorldClip(rt::Library& library);

}  // namespace game
