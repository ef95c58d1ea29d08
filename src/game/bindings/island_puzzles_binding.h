// The dinosaur island's ten puzzles under their class names.
#pragma once

namespace rt {
class Library;
}

namespace game {

void bindIslandPuzzles(rt::Library& library);

}  // namespace game
