/*
 * Registers scripts on frames 8 and 12 that start a looping effect when the clip reaches either
 * pose.
 */
#include "game/clips/worlds/rabbit.h"

#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/cue_anim.h"

namespace game {

LandRabbit::LandRabbit() {
  addFrameScript(kHopFrame, [this] { playCueSound(*this, sound_group::kWarn, "qm5", kEffectLoops); });
  addFrameScript(kBalloonFrame, [this] { playCueSound(*this, sound_group::kWarn, "qm14", kEffectLoops); });
}

}  // namespace game
