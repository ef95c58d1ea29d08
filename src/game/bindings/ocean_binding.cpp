/*
 * Binds the ocean's classes in two layers, the world clip's half and the event clips on top of it.
 * The other classes are bound by type alone; the cheer needs a factory, because its CueAnim is
 * built from a cue member held in this source.
 */
#include "game/bindings/ocean_binding.h"

#include <memory>

#include "game/clips/puzzles/ocean_kind_puzzles.h"
#include "game/clips/puzzles/ocean_paired_puzzles.h"
#include "game/clips/puzzles/ocean_stage_puzzle.h"
#include "game/clips/puzzles/slot_members.h"
#include "game/clips/puzzles/tray_members.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/ocean_world.h"
#include "game/clips/worlds/rabbit.h"
#include "runtime/core/library.h"

namespace game {

namespace {

// The ocean end picture's cheer: waits on its first frame until the picture
// has dropped in, then plays once and settles back there.
const CueMember& oceanEndCheer() {
  // Built on the first call and static, so the returned reference stays valid for every cheer made
  // from it. The single cue entry puts a stop on frame 1.
  static const CueMember member{"OceanEndCheer", {CueKind::replay}, {{1, {cue::stop()}}}};
  return member;
}

}  // namespace

void bindOceanWorldClip(rt::Library& library) {
  library.bind<OceanWorld>("OceanWorld");
  library.bind<Rabbit>("OceanRabbit");
  library.bind<EndPicture>("OceanEndPicture");
  library.bindClass("OceanEndCheer", [] { return std::make_shared<CueAnim>(oceanEndCheer()); });
}

void bindOceanWorld(rt::Library& library) {
  bindOceanWorldClip(library);
  library.bind<TailPuzzle>("TailPuzzle");
  library.bind<ShellDancePuzzle>("ShellDancePuzzle");
  library.bind<SquidPuzzle>("SquidPuzzle");
  library.bind<SubmarinePuzzle>("SubmarinePuzzle");
  library.bind<SeaweedPuzzle>("SeaweedPuzzle");
  library.bind<ShipwreckPuzzle>("ShipwreckPuzzle");
  library.bind<OceanStagePuzzle>("OceanStagePuzzle");
  library.bind<ConchEvent>("ConchEvent");
  library.bind<AnemoneSlotEvent>("AnemoneSlotEvent");
}

}  // namespace game
