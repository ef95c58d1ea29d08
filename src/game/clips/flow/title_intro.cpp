/*
 * Runs the intro from its own timeline: frame scripts play two sounds, halt for the start button
 * and, at the end, fade over to the root's "select" frame.
 */
#include "game/clips/flow/title_intro.h"

#include "game/clips/flow/game_root.h"
#include "game/clips/flow/screen_switch.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "game/ui/cross_promo.h"
#include "runtime/core/event_types.h"

namespace game {

TitleIntro::TitleIntro() {
  addFrameScript(kDropFrame, [] { SoundPlayControl::playSoundMethod("warn", "drop3"); });
  addFrameScript(kCartoonFrame, [] { SoundPlayControl::playSoundMethod("warn", "cartoon4"); });
  addFrameScript(kWaitFrame, [this] {
    stop();
    if (auto bt = startButton()) bt->listen(rt::ev::kClick, selfOf(this), &TitleIntro::onStart);
  });
  addFrameScript(kLastFrame, [this] {
    stop();
    hideCrossPromo(*runtime());
    // The root is looked up now but held weakly, since it may be gone by the time the screen is
    // dark.
    std::weak_ptr<GameRoot> root = GameRoot::above(*this);
    fadeThen(selfOf(this), [root] {
      if (auto r = root.lock()) r->gotoAndStop("select");
    });
  });
}

void TitleIntro::onStart(rt::Event&) {
  if (auto bt = startButton()) {
    // One click is enough: with the listener and the mouse input gone, a second click can't send
    // the playhead back to 252.
    bt->unlisten(rt::ev::kClick, selfOf(this), &TitleIntro::onStart);
    bt->setMouseEnabled(false);
    bt->setMouseChildren(false);
  }
  SoundPlayControl::playSoundMethod("games", "click");
  gotoAndPlay(kGoOnFrame);
}

}  // namespace game
