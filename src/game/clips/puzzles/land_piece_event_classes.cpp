/*
 * Registers five piece event types with the asset library. Each string is the key for its type, so
 * renaming a C++ class must leave the string alone.
 */
#include "game/clips/puzzles/land_piece_event_classes.h"

#include "game/clips/puzzles/bear_shape_event.h"
#include "game/clips/puzzles/poster_event.h"
#include "game/clips/puzzles/uphill_piece_event.h"

namespace game {

void bindLandPieceEventClasses(rt::Library& library) {
  library.bind<Uphill1Event>("Uphill1Event");
  library.bind<Uphill2Event>("Uphill2Event");
  library.bind<Uphill3Event>("Uphill3Event");
  library.bind<PosterEvent>("PosterEvent");
  library.bind<BearShapeEvent>("BearShapeEvent");
}

}  // namespace game
