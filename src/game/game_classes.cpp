#include "game/game_classes.h"

#include "game/clips/flow/flow_classes.h"
#include "game/clips/puzzles/carousel_classes.h"
#include "game/clips/puzzles/island_puzzle_classes.h"
#include "game/clips/puzzles/land_piece_event_classes.h"
#include "game/clips/puzzles/land_puzzle_classes.h"
#include "game/clips/puzzles/ocean_puzzle_classes.h"
#include "game/clips/puzzles/park_kind_classes.h"
#include "game/clips/puzzles/park_puzzle_classes.h"
#include "game/clips/puzzles/piece_event_classes.h"
#include "game/clips/puzzles/puzzle_classes.h"
#include "game/clips/worlds/cue_classes.h"
#include "game/clips/worlds/watch_classes.h"
#include "game/clips/worlds/world_classes.h"
#include "game/main_app.h"
#include "game/ui/cross_promo.h"
#include "game/ui/launch_screen.h"
#include "game/ui/network_classes.h"

namespace game {

void bindGameClasses(rt::Library& library) {
  library.bind<MainApp>("MainApp");
  library.bind<LaunchScreen>("LaunchScreen");
  bindFlowClasses(library);
  bindNetworkClasses(library);
  bindCrossPromoClasses(library);
  bindCueClasses(library);
  bindPuzzleClasses(library);
  bindPieceEventClasses(library);
  bindLandPieceEventClasses(library);
  bindCarouselClasses(library);
  bindOceanPuzzleClasses(library);
  bindLandPuzzleClasses(library);
  bindParkKindClasses(library);
  bindParkPuzzleClasses(library);
  bindIslandPuzzleClasses(library);
  bindWatchClasses(library);
  // Stand-ins until the worlds are built.
  bindPlaceholderWorlds(library);
  bindWorldClasses(library);
}

}  // namespace game
