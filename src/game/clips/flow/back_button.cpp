/*
 * On frame 1 the button places itself, hides and listens for clicks; a click stops the world and
 * hands the frame change to the fade.
 */
#include "game/clips/flow/back_button.h"

#include "game/clips/flow/game_root.h"
#include "game/clips/flow/screen_switch.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/event_types.h"

namespace game {

BackButton::BackButton() {
  addFrameScript(1, [this] {
    const auto self = selfOf(this);
    pin_.schedule(self);
    pin_.follow(self);
    setVisible(false);
    listen(rt::ev::kClick, self, &BackButton::onClick);
  });
}

void BackButton::onClick(rt::Event&) {
  SoundPlayControl::playSoundMethod("games", "click");
  setVisible(false);
  // The world stops before the fade, while its frame still shows it; "select" has no world clip.
  auto root = GameRoot::above(*this);
  if (root)
    if (auto world = root->nowgame()) world->stopWork();
  std::weak_ptr<GameRoot> weakRoot = root;
  fadeThen(selfOf(this), [weakRoot] {
    if (auto r = weakRoot.lock()) r->gotoAndStop("select");
  });
}

}  // namespace game
