/*
 * Plays the part of a world for the screens around it: frame 1 starts the music and reveals the
 * back button, and the three world calls only write a log line.
 */
#include "game/clips/flow/placeholder_world.h"

#include "game/clips/flow/back_button.h"
#include "game/clips/flow/game_root.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"

namespace game {

PlaceholderWorld::PlaceholderWorld(std::string music) : music_(std::move(music)) {
  addFrameScript(1, [this] {
    // What every world does when it starts.
    SoundPlayControl::playSoundMethod("bg", music_);
    // BackButton hides itself on its own frame 1, so a world has to show it.
    if (auto root = GameRoot::above(*this))
      if (auto back = root->backButton()) back->setVisible(true);
  });
}

void PlaceholderWorld::stopWork() { note("stopWork"); }
void PlaceholderWorld::pauseGame() { note("pauseGame"); }
void PlaceholderWorld::continueGame() { note("continueGame"); }

void PlaceholderWorld::note(const char* call) {
  if (runtime()) runtime()->log(className() + " (stand-in): " + call);
}

void bindPlaceholderWorld(rt::Library& library, const std::string& name, const std::string& music) {
  library.bindClass(name, [music] { return std::make_shared<PlaceholderWorld>(music); });
}

}  // namespace game
