// The dinosaur island: its world clip with its rabbit, end picture, cheer and
// finale, and its event clips.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindIslandWorld(rt::Library& library);

// The world clip's half alone (with the fall event, which is part of the
// island's watch-only events), for a run with stand-ins for the puzzles.
void bindIslandWorldClip(rt::Library& library);

}  // namespace game
