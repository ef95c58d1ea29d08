/*
 * Runs one script, on frame 84, that sends the parent clip to its standing label; a parent that is
 * no movie clip or lacks the label stays as it is.
 */
#include "game/clips/worlds/rabbit_switch_anim.h"

#include "runtime/core/runtime.h"

namespace game {

RabbitSwitchAnim::RabbitSwitchAnim() {
  addFrameScript(kSwitchFrame, [this] { switchRabbit(); });
}

void RabbitSwitchAnim::switchRabbit() {
  auto* rabbit = dynamic_cast<rt::MovieClip*>(parent());
  if (!rabbit || !rabbit->hasLabel(kStandingLabel)) {
    if (runtime()) runtime()->log("RabbitSwitchAnim: its holder has no state \"" + std::string(kStandingLabel) + "\"");
    return;
  }
  rabbit->gotoAndStop(kStandingLabel);
}

}  // namespace game
