/*
 * Binds the park's clips to their classes, the world clip among them. ParkWorld gets a class of
 * its own, where bindPlaceholderWorlds gives that name a PlaceholderWorld with bgm3, so both calls
 * claim one name.
 */
#include "game/bindings/park_binding.h"

#include "game/clips/puzzles/carousel_event.h"
#include "game/clips/puzzles/park_kind_puzzles.h"
#include "game/clips/puzzles/park_paired_puzzles.h"
#include "game/clips/puzzles/slot_members.h"
#include "game/clips/puzzles/tray_members.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/park_world.h"
#include "game/clips/worlds/rabbit.h"
#include "game/clips/worlds/watch_only_event.h"
#include "runtime/core/library.h"

namespace game {

void bindParkWorld(rt::Library& library) {
  library.bind<ParkWorld>("ParkWorld");
  // EndPicture and Rabbit are shared classes; the ocean and the island bind them too, under names
  // of their own, so a change in either reaches all three worlds.
  library.bind<EndPicture>("ParkEndPicture");
  library.bind<Rabbit>("ParkRabbit");
  library.bind<TrainPuzzle>("TrainPuzzle");
  library.bind<IceCreamPuzzleA>("IceCreamPuzzleA");
  library.bind<ParkSignpostPuzzle>("ParkSignpostPuzzle");
  library.bind<WindmillPuzzle>("WindmillPuzzle");
  library.bind<CircusTentPuzzle>("CircusTentPuzzle");
  library.bind<IceCreamPuzzleB>("IceCreamPuzzleB");
  library.bind<ParkBalloonPuzzle>("ParkBalloonPuzzle");
  library.bind<CottonCandyCartPuzzle>("CottonCandyCartPuzzle");
  library.bind<CarouselEvent>("CarouselEvent");
  library.bind<GiftEvent>("GiftEvent");
  library.bind<CastleSlotEvent>("CastleSlotEvent");
  library.bind<FerrisWheelEvent>("FerrisWheelEvent");
}

}  // namespace game
