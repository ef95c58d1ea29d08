#include "game/clips/puzzles/piece_event_classes.h"

#include "game/clips/puzzles/tray_members.h"

namespace game {

void bindPieceEventClasses(rt::Library& library) {
  library.bind<ConchEvent>("ConchEvent");
  library.bind<GiftEvent>("GiftEvent");
}

}  // namespace game
