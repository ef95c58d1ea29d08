/*
 * Registers one C++ type per library class name, so clips of those names become these puzzles.
 */
#include "game/clips/puzzles/park_kind_classes.h"

#include "game/clips/puzzles/park_kind_puzzles.h"

namespace game {

void bindParkKindClasses(rt::Library& library) {
  library.bind<IceCreamPuzzleB>("IceCreamPuzzleB");
  library.bind<ParkBalloonPuzzle>("ParkBalloonPuzzle");
  library.bind<CottonCandyCartPuzzle>("CottonCandyCartPuzzle");
}

}  // namespace game
