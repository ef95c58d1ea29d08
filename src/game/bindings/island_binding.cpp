#include "game/bindings/island_binding.h"

#include <memory>
#include <string>

#include "game/bindings/island_puzzles_binding.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/cue_members.h"
#include "game/clips/worlds/dino_island_world.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/rabbit.h"
#include "game/clips/worlds/watch_only_event.h"
#include "runtime/core/error.h"
#include "runtime/core/library.h"

namespace game {

namespace {

// The end picture's cheer: waits on its first frame until the picture has
// dropped in, then plays once and settles back there.
const CueMember& islandEndCheer() {
  static const CueMember member{"IslandEndCheer", {CueKind::replay}, {{1, {cue::stop()}}}};
  return member;
}

// The finale keeps the cues of its member of the cue table and draws a
// scene of its own.
const CueMember& islandFinale() {
  static const CueMember member = [] {
    for (const CueMember& m : cueMembers())
      if (m.className == "OneShotSm3Anim") {
        CueMember copy = m;
        copy.className = "IslandFinaleAnim";
        return copy;
      }
    throw rt::Error("the cue table has no OneShotSm3Anim");
  }();
  return member;
}

}  // namespace

void bindIslandWorldClip(rt::Library& library) {
  library.bind<DinoIslandWorld>("DinoIslandWorld");
  library.bind<Rabbit>("IslandRabbit");
  library.bind<EndPicture>("IslandEndPicture");
  library.bindClass("IslandEndCheer", [] { return std::make_shared<CueAnim>(islandEndCheer()); });
  library.bindClass("IslandFinaleAnim", [] { return std::make_shared<CueAnim>(islandFinale()); });
  library.bind<LuoEvent>("LuoEvent");
}

void bindIslandWorld(rt::Library& library) {
  bindIslandWorldClip(library);
  bindIslandPuzzles(library);
}

}  // namespace game
