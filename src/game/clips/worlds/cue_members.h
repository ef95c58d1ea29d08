// Every cue animation of the game: its class name, its kinds and its cues.
// The library binds each class name to a CueAnim that runs these cues over
// the timeline of the symbol of the same name.
#pragma once

#include <vector>

#include "game/clips/worlds/cue_anim.h"

namespace game {

const std::vector<CueMember>& cueMembers();

}  // namespace game
