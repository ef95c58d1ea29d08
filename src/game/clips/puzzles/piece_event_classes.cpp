/*
 * Registers the tray choices and slot-fill events under their class names, so that library clips
 * with those names run the matching C++ event.
 */
#include "game/clips/puzzles/piece_event_classes.h"

#include "game/clips/puzzles/slot_members.h"
#include "game/clips/puzzles/tray_members.h"

namespace game {

void bindPieceEventClasses(rt::Library& library) {
  library.bind<ConchEvent>("ConchEvent");
  library.bind<GiftEvent>("GiftEvent");
  library.bind<AnemoneSlotEvent>("AnemoneSlotEvent");
  library.bind<CastleSlotEvent>("CastleSlotEvent");
  library.bind<MushroomSlotEvent>("MushroomSlotEvent");
}

}  // namespace game
