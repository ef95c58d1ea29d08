/*
 * Registers seven ocean puzzle types with the asset library, each under a fixed string key. The
 * bindings do not depend on one another, so their order is free, but each key must stay unique.
 */
#include "game/clips/puzzles/ocean_puzzle_classes.h"

#include "game/clips/puzzles/ocean_kind_puzzles.h"
#include "game/clips/puzzles/ocean_paired_puzzles.h"
#include "game/clips/puzzles/ocean_stage_puzzle.h"

namespace game {

void bindOceanPuzzleClasses(rt::Library& library) {
  library.bind<TailPuzzle>("TailPuzzle");
  library.bind<ShellDancePuzzle>("ShellDancePuzzle");
  library.bind<SquidPuzzle>("SquidPuzzle");
  library.bind<SubmarinePuzzle>("SubmarinePuzzle");
  library.bind<SeaweedPuzzle>("SeaweedPuzzle");
  library.bind<ShipwreckPuzzle>("ShipwreckPuzzle");
  library.bind<OceanStagePuzzle>("OceanStagePuzzle");
}

}  // namespace game
