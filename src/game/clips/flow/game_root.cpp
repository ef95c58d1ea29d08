/*
 * Holds playback on the first two frames, starts the menu music on frame 2 and gives other clips
 * typed access to the root and its named children.
 */
#include "game/clips/flow/game_root.h"

#include "game/clips/flow/back_button.h"
#include "game/clips/flow/settings_box.h"
#include "game/clips/flow/settings_button.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "game/ui/cross_promo.h"

namespace game {

GameRoot::GameRoot() {
  // Without this stop the playhead would run on into frame 2 and start the overlay and music.
  addFrameScript(1, [this] { stop(); });
  addFrameScript(2, [this] {
    showCrossPromo(*runtime());
    // Each visit of the intro starts the menu music from its beginning.
    if (SoundPlayControl::bgS()) SoundPlayControl::playSoundMethod("bg", "bgm1");
    stop();
  });
}

std::shared_ptr<BackButton> GameRoot::backButton() const { return child<BackButton>("btback"); }
std::shared_ptr<SettingsButton> GameRoot::settingsButton() const { return child<SettingsButton>("btset"); }
std::shared_ptr<SettingsBox> GameRoot::settingsBox() const { return child<SettingsBox>("setbox"); }

std::shared_ptr<GameRoot> GameRoot::above(const rt::DisplayObject& object) {
  // The search starts at the parent, so a root passed in doesn't find itself.
  for (rt::DisplayObjectContainer* p = object.parent(); p; p = p->parent())
    if (auto* root = dynamic_cast<GameRoot*>(p)) return selfOf(root);
  return nullptr;
}

}  // namespace game
