#include "game/clips/worlds/world_classes.h"

#include <memory>

#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/land_world.h"
#include "game/clips/worlds/ocean_world.h"
#include "runtime/core/library.h"

namespace game {

namespace {

// An end picture's cheer: waits on its first frame until the picture has
// dropped in, then plays once and settles back there.
const CueMember& oceanEndCheer() {
  static const CueMember member{"OceanEndCheer", {CueKind::replay}, {{1, {cue::stop()}}}};
  return member;
}
const CueMember& landEndCheer() {
  static const CueMember member{"LandEndCheer", {CueKind::replay}, {{1, {cue::stop()}}}};
  return member;
}

}  // namespace

void bindWorldClasses(rt::Library& library) {
  library.bind<LandWorld>("LandWorld");
  library.bind<EndPicture>("LandEndPicture");
  library.bindClass("LandEndCheer", [] { return std::make_shared<CueAnim>(landEndCheer()); });
  library.bind<OceanWorld>("OceanWorld");
  library.bind<EndPicture>("OceanEndPicture");
  library.bindClass("OceanEndCheer", [] { return std::make_shared<CueAnim>(oceanEndCheer()); });
}

}  // namespace game
