/*
 * Gives the library a factory per cue member and then binds the rabbits and the switch animation,
 * with three rabbit symbols sharing one class.
 */
#include "game/clips/worlds/cue_classes.h"

#include <memory>

#include "game/clips/worlds/cue_members.h"
#include "game/clips/worlds/rabbit.h"
#include "game/clips/worlds/rabbit_switch_anim.h"

namespace game {

void bindCueClasses(rt::Library& library) {
  // The factories keep references to the table's entries, which works because cueMembers() returns
  // a static vector.
  for (const CueMember& m : cueMembers())
    library.bindClass(m.className, [&m] { return std::make_shared<CueAnim>(m); });
  library.bind<LandRabbit>("LandRabbit");
  library.bind<Rabbit>("OceanRabbit");
  library.bind<Rabbit>("ParkRabbit");
  library.bind<Rabbit>("IslandRabbit");
  library.bind<RabbitSwitchAnim>("RabbitSwitchAnim");
}

}  // namespace game
