/*
 * Binds the land's clips under the names by which the library creates them. The world itself is a
 * PlaceholderWorld, so entering it only starts its music and shows the back button, while the
 * rabbit and event clips are bound to their own classes.
 */
#include "game/bindings/land_binding.h"

#include "game/clips/flow/placeholder_world.h"
#include "game/clips/puzzles/bear_shape_event.h"
#include "game/clips/puzzles/land_paired_puzzles.h"
#include "game/clips/puzzles/land_stage_puzzle.h"
#include "game/clips/puzzles/magic_hat_puzzle.h"
#include "game/clips/puzzles/poster_event.h"
#include "game/clips/puzzles/slot_members.h"
#include "game/clips/puzzles/uphill_piece_event.h"
#include "game/clips/worlds/rabbit.h"
#include "game/clips/worlds/watch_only_event.h"
#include "runtime/core/library.h"

namespace game {

void bindLandWorld(rt::Library& library) {
  bindPlaceholderWorld(library, "LandWorld", "bgm2");
  // The land has a rabbit class of its own; the ocean, park and island bind the shared Rabbit.
  library.bind<LandRabbit>("LandRabbit");
  library.bind<LandBalloonPuzzle>("LandBalloonPuzzle");
  library.bind<CarPuzzle>("CarPuzzle");
  library.bind<LandSignpostPuzzle>("LandSignpostPuzzle");
  library.bind<LandStagePuzzle>("LandStagePuzzle");
  library.bind<MagicHatPuzzle>("MagicHatPuzzle");
  library.bind<Uphill1Event>("Uphill1Event");
  library.bind<Uphill2Event>("Uphill2Event");
  library.bind<Uphill3Event>("Uphill3Event");
  library.bind<PosterEvent>("PosterEvent");
  library.bind<BearShapeEvent>("BearShapeEvent");
  library.bind<MushroomSlotEvent>("MushroomSlotEvent");
  library.bind<StoneDoorEvent>("StoneDoorEvent");
}

}  // namespace game
