#include "game/bindings/land_binding.h"

#include <memory>

#include "game/clips/puzzles/bear_shape_event.h"
#include "game/clips/puzzles/land_paired_puzzles.h"
#include "game/clips/puzzles/land_stage_puzzle.h"
#include "game/clips/puzzles/magic_hat_puzzle.h"
#include "game/clips/puzzles/poster_event.h"
#include "game/clips/puzzles/slot_members.h"
#include "game/clips/puzzles/uphill_piece_event.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/land_world.h"
#include "game/clips/worlds/rabbit.h"
#include "game/clips/worlds/watch_only_event.h"
#include "runtime/core/library.h"

namespace game {

namespace {

// The end picture's cheer: waits on its first frame until the picture has
// dropped in, then plays once and settles back there.
const CueMember& landEndCheer() {
  static const CueMember member{"LandEndCheer", {CueKind::replay}, {{1, {cue::stop()}}}};
  return member;
}

}  // namespace

void bindLandWorld(rt::Library& library) {
  library.bind<LandWorld>("LandWorld");
  library.bind<EndPicture>("LandEndPicture");
  library.bindClass("LandEndCheer", [] { return std::make_shared<CueAnim>(landEndCheer()); });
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
