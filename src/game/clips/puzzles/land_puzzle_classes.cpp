/*
 * Registers five land puzzle types with the asset library under fixed string keys. A puzzle added
 * to the land needs its own bind call here.
 */
#include "game/clips/puzzles/land_puzzle_classes.h"

#include "game/clips/puzzles/land_paired_puzzles.h"
#include "game/clips/puzzles/land_stage_puzzle.h"
#include "game/clips/puzzles/magic_hat_puzzle.h"

namespace game {

void bindLandPuzzleClasses(rt::Library& library) {
  library.bind<LandBalloonPuzzle>("LandBalloonPuzzle");
  library.bind<CarPuzzle>("CarPuzzle");
  library.bind<LandSignpostPuzzle>("LandSignpostPuzzle");
  library.bind<LandStagePuzzle>("LandStagePuzzle");
  library.bind<MagicHatPuzzle>("MagicHatPuzzle");
}

}  // namespace game
