#include "game/clips/flow/tindlebay_loading2.h"

#include "game/clips/flow/game_root.h"
#include "game/controller/sound/sound_ctrller.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"

namespace game {

TindlebayLoading2::TindlebayLoading2() {
  addFrameScript(kPressesFrom, [this] { listen(rt::ev::kMouseDown, selfOf(this), &TindlebayLoading2::onPress); });
  addFrameScript(kJingleFrame,
                 [] { SoundCtrller::getInstance().showFx(jingleFor(GameData::lang), 1, {}, FxGroup::group); });
  addFrameScript(kLastFrame, [this] {
    stop();
    // Taken first: the switch removes this clip from the root.
    if (auto root = GameRoot::above(*this)) root->gotoAndStop("start");
    // The jingle is no group sound, so it plays on into the intro.
    SoundPlayControl::stopSoundMethod("warn");
  });
}

std::string TindlebayLoading2::jingleFor(int lang) {
  return lang == 2 || lang == 3 ? "SD_TINDLEBAY_CN" : "SD_TINDLEBAY_EN";
}

// Followed for as long as the logo exists, so a later press replays the finale.
void TindlebayLoading2::onPress(rt::Event&) { gotoAndPlay(kFinaleFrame); }

}  // namespace game
