/*
 * Hides the button on frame 1; a click plays a sound and asks the root clip above to show its
 * volume box, and with no root or box only the sound is left.
 */
#include "game/clips/flow/settings_button.h"

#include "game/clips/flow/game_root.h"
#include "game/clips/flow/settings_box.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/event_types.h"

namespace game {

SettingsButton::SettingsButton() {
  addFrameScript(1, [this] {
    setVisible(false);
    listen(rt::ev::kClick, selfOf(this), &SettingsButton::onClick);
  });
}

void SettingsButton::onClick(rt::Event&) {
  SoundPlayControl::playSoundMethod("games", "click");
  if (auto root = GameRoot::above(*this))
    if (auto box = root->settingsBox()) box->show();
}

}  // namespace game
