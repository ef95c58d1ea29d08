/*
 * Jumps on frame 1 to the frame whose number is GameData::lang, so 2 shows frame 2.
 */
#include "game/clips/flow/language_clip.h"

#include "game/vo/game_data.h"

namespace game {

LanguageClip::LanguageClip(Arrival arrival) : arrival_(arrival) {
  addFrameScript(1, [this] {
    if (arrival_ == Arrival::stopFirst) stop();
    gotoAndStop(GameData::lang);
  });
}

}  // namespace game
