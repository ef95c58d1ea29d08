/*
 * Gives each island puzzle class its library name, which here equals the C++ name. Renaming a
 * class leaves the string as it is, and the string must go on matching the name the library uses
 * for that clip.
 */
#include "game/bindings/island_puzzles_binding.h"

#include "game/clips/puzzles/island_fountain_egg_puzzles.h"
#include "game/clips/puzzles/island_kind_puzzles.h"
#include "game/clips/puzzles/island_paired_puzzles.h"
#include "runtime/core/library.h"

namespace game {

void bindIslandPuzzles(rt::Library& library) {
  library.bind<TimeShipPuzzle>("TimeShipPuzzle");
  library.bind<IslandPuzzleA>("IslandPuzzleA");
  library.bind<DinoThrowPuzzle>("DinoThrowPuzzle");
  library.bind<IslandPuzzleB>("IslandPuzzleB");
  library.bind<StatuePuzzle>("StatuePuzzle");
  library.bind<EggPuzzleA>("EggPuzzleA");
  library.bind<FountainPuzzle>("FountainPuzzle");
  library.bind<EggPuzzleB>("EggPuzzleB");
  library.bind<StepsPuzzle>("StepsPuzzle");
  library.bind<MuralPuzzle>("MuralPuzzle");
}

}  // namespace game
