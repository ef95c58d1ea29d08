/*
 * Registers the five paired park puzzles under their library class names, each name matching its
 * C++ type so clips become these puzzles.
 */
#include "game/clips/puzzles/park_puzzle_classes.h"

#include "game/clips/puzzles/park_paired_puzzles.h"

namespace game {

void bindParkPuzzleClasses(rt::Library& library) {
  library.bind<TrainPuzzle>("TrainPuzzle");
  library.bind<IceCreamPuzzleA>("IceCreamPuzzleA");
  library.bind<ParkSignpostPuzzle>("ParkSignpostPuzzle");
  library.bind<WindmillPuzzle>("WindmillPuzzle");
  library.bind<CircusTentPuzzle>("CircusTentPuzzle");
}

}  // namespace game
