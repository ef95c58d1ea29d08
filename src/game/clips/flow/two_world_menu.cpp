/*
 * Leads from either of two buttons to one target through a chain of timers. start() freezes the
 * buttons, playMovs() runs their inner clips 600 ms later, wake() makes them answer after another
 * 1000 ms, and a click calls openPark() 2000 ms on. The timer callbacks hold the menu weakly, so
 * the chain ends quietly if the menu is gone. onClick() takes off the listeners that wake() put
 * on, which is why one click is all the menu accepts.
 */
#include "game/clips/flow/two_world_menu.h"

#include "game/clips/flow/game_root.h"
#include "game/clips/flow/screen_switch.h"
#include "game/clips/flow/settings_button.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace game {

namespace {

// Null for a null button as well as for one without "mov", so callers test only the result.
std::shared_ptr<rt::MovieClip> movOf(const std::shared_ptr<rt::MovieClip>& bt) {
  return bt ? bt->child<rt::MovieClip>("mov") : nullptr;
}

// The button that holds the listener, even when the pointer hit something inside it.
rt::DisplayObject* targetOf(rt::Event& e) { return dynamic_cast<rt::DisplayObject*>(e.currentTarget); }

}  // namespace

TwoWorldMenu::TwoWorldMenu() {
  addFrameScript(1, [this] { start(); });
}

std::array<std::shared_ptr<rt::MovieClip>, 2> TwoWorldMenu::buttons() const {
  return {child<rt::MovieClip>("bt1"), child<rt::MovieClip>("bt2")};
}

void TwoWorldMenu::start() {
  for (const auto& bt : buttons()) {
    if (!bt) continue;
    bt->stop();
    if (auto mov = movOf(bt)) mov->stop();
  }
  std::weak_ptr<TwoWorldMenu> weak = selfOf(this);
  runtime()->get<rt::Timers>().setTimeout(
      kMovDelayMs,
      [weak] {
        if (auto self = weak.lock()) self->playMovs();
      },
      weak);
}

void TwoWorldMenu::playMovs() {
  for (const auto& bt : buttons())
    if (auto mov = movOf(bt)) mov->play();
  std::weak_ptr<TwoWorldMenu> weak = selfOf(this);
  runtime()->get<rt::Timers>().setTimeout(
      kWakeDelayMs,
      [weak] {
        if (auto self = weak.lock()) self->wake();
      },
      weak);
}

void TwoWorldMenu::wake() {
  const auto self = selfOf(this);
  for (const auto& bt : buttons()) {
    if (!bt) continue;
    bt->gotoAndStop(2);
    // The listeners are added only here, so clicks in the first 1.6 s reach no handler.
    bt->listen(rt::ev::kClick, self, &TwoWorldMenu::onClick);
    bt->listen(rt::ev::kRollOver, self, &TwoWorldMenu::onOver);
    bt->listen(rt::ev::kRollOut, self, &TwoWorldMenu::onOut);
  }
}

void TwoWorldMenu::onOver(rt::Event& e) {
  if (auto* bt = targetOf(e)) {
    bt->setScale(kHoverScale);
    bt->setGlow(glow_);
  }
}

void TwoWorldMenu::onOut(rt::Event& e) {
  if (auto* bt = targetOf(e)) {
    // Scale goes back to a fixed 1, not to a stored value, so the buttons are expected to be
    // placed unscaled.
    bt->setScale(1);
    bt->setGlow(std::nullopt);
  }
}

void TwoWorldMenu::onClick(rt::Event& e) {
  if (auto* clicked = dynamic_cast<rt::MovieClip*>(targetOf(e))) clicked->gotoAndStop(3);
  SoundPlayControl::playSoundMethod("warn", "qm9");
  SoundPlayControl::playSoundMethod("games", "click");
  const auto self = selfOf(this);
  for (const auto& bt : buttons()) {
    if (!bt) continue;
    bt->setMouseEnabled(false);
    bt->setMouseChildren(false);
    bt->unlisten(rt::ev::kClick, self, &TwoWorldMenu::onClick);
    bt->unlisten(rt::ev::kRollOver, self, &TwoWorldMenu::onOver);
    // With onOut() unhooked too, a button that is glowing keeps its glow and its 1.05 scale
    // through the wait.
    bt->unlisten(rt::ev::kRollOut, self, &TwoWorldMenu::onOut);
  }
  std::weak_ptr<TwoWorldMenu> weak = self;
  runtime()->get<rt::Timers>().setTimeout(
      kOpenDelayMs,
      [weak] {
        if (auto s = weak.lock()) s->openPark();
      },
      weak);
}

void TwoWorldMenu::openPark() {
  std::weak_ptr<GameRoot> root = GameRoot::above(*this);
  fadeThen(selfOf(this), [root] {
    auto r = root.lock();
    if (!r) return;
    // The settings button belongs to the root, not to this menu, so it is hidden separately before
    // the jump.
    if (auto set = r->settingsButton()) set->setVisible(false);
    // Either button: the menu leads only to the amusement park.
    r->gotoAndStop(kTarget);
  });
}

}  // namespace game
