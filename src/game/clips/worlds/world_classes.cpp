#include "game/clips/worlds/world_classes.h"

#include <memory>

#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/cue_members.h"
#include "game/clips/worlds/dino_island_world.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/ocean_world.h"
#include "runtime/core/error.h"
#include "runtime/core/library.h"

namespace game {

namespace {

// An end picture's cheer: waits on its first frame until the picture has
// dropped in, then plays once and settles back there.
CueMember endCheer(std::string className) { return {std::move(className), {CueKind::replay}, {{1, {cue::stop()}}}}; }

// A member of the cue table under another class name, for a timeline with
// art of its own.
CueMember renamedMember(const std::string& member, std::string className) {
  for (const CueMember& m : cueMembers())
    if (m.className == member) {
      CueMember copy = m;
      copy.className = std::move(className);
      return copy;
    }
  throw rt::Error("no cue member " + member);
}

void bindCue(rt::Library& library, const CueMember& member) {
  library.bindClass(member.className, [&member] { return std::make_shared<CueAnim>(member); });
}

}  // namespace

void bindWorldClasses(rt::Library& library) {
  static const CueMember oceanCheer = endCheer("OceanEndCheer");
  static const CueMember islandCheer = endCheer("IslandEndCheer");
  // The island's finale keeps the cues of its member and draws its own scene.
  static const CueMember islandFinale = renamedMember("OneShotSm3Anim", "IslandFinaleAnim");
  library.bind<OceanWorld>("OceanWorld");
  library.bind<EndPicture>("OceanEndPicture");
  bindCue(library, oceanCheer);
  library.bind<DinoIslandWorld>("DinoIslandWorld");
  library.bind<EndPicture>("IslandEndPicture");
  bindCue(library, islandCheer);
  bindCue(library, islandFinale);
}

}  // namespace game
