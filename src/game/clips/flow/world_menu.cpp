/*
 * Flies the buttons to their places and lets one press choose the root frame to open. worldTaken_
 * is the lock: onWorldPress() sets it as soon as it has a valid number, and both press handlers
 * give up once it is set. That number travels through the timer to openWorld(), which fades and
 * sends the root to the matching "game" frame. Going back is shorter: the menu hides at once and
 * the fade leads to "start".
 */
#include "game/clips/flow/world_menu.h"

#include <string>

#include "game/clips/flow/game_root.h"
#include "game/clips/flow/screen_switch.h"
#include "game/clips/flow/settings_button.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace game {

WorldMenu::WorldMenu() {
  addFrameScript(1, [this] { start(); });
}

std::array<std::shared_ptr<rt::MovieClip>, WorldMenu::kWorlds> WorldMenu::worldButtons() const {
  std::array<std::shared_ptr<rt::MovieClip>, kWorlds> out;
  for (int i = 0; i < kWorlds; ++i)
    out[static_cast<std::size_t>(i)] = child<rt::MovieClip>("bt" + std::to_string(i + 1));
  return out;
}

void WorldMenu::start() {
  auto& tweens = runtime()->get<rt::Tweens>();
  for (const auto& bt : worldButtons()) {
    if (!bt) continue;
    // The placed position is where the fly-in ends.
    const double x = bt->x();
    const double y = bt->y();
    // Both factors scale the distance from the menu's origin: a button placed at x 100 starts at
    // 500, overshoots to 80 in 2 s and settles at 100 in another 0.5 s.
    bt->setPosition(kFlyFar * x, kFlyFar * y);
    tweens.sequence(bt,
                    {{kFlyFarSeconds, {.x = kFlyNear * x, .y = kFlyNear * y}}, {kFlyNearSeconds, {.x = x, .y = y}}});
    bt->gotoAndStop(1);
    // The button listens from the start of the fly-in, so it can be taken before it lands.
    bt->listen(rt::ev::kMouseDown, selfOf(this), &WorldMenu::onWorldPress);
  }
  if (auto back = backButton()) back->listen(rt::ev::kClick, selfOf(this), &WorldMenu::onBack);
}

void WorldMenu::stopFollowing() {
  for (const auto& bt : worldButtons())
    if (bt) bt->unlisten(rt::ev::kMouseDown, selfOf(this), &WorldMenu::onWorldPress);
  if (auto back = backButton()) back->unlisten(rt::ev::kClick, selfOf(this), &WorldMenu::onBack);
}

void WorldMenu::onWorldPress(rt::Event& e) {
  auto* bt = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
  if (worldTaken_ || !bt) return;
  const std::string& name = bt->name();
  // The third character has to be 1 to 9: "bt3" gives world 3, while "bt" or "bt0" is ignored and
  // leaves the menu's one choice unused.
  if (name.size() < 3 || name[2] < '1' || name[2] > '9') return;
  const int world = name[2] - '0';
  worldTaken_ = true;
  stopFollowing();
  bt->setScale(kPulseScale);
  // The scale jumps to 0.9 and eases back in 0.5 s, so the pulse is over before the 1 s wait ends
  // and the fade starts.
  runtime()->get<rt::Tweens>().to(bt->shared_from_this(), kPulseSeconds, {.scale = 1});
  SoundPlayControl::playSoundMethod("warn", "qm9");
  SoundPlayControl::playSoundMethod("games", "click");
  std::weak_ptr<WorldMenu> weak = selfOf(this);
  runtime()->get<rt::Timers>().setTimeout(
      kOpenDelayMs,
      [weak, world] {
        if (auto self = weak.lock()) self->openWorld(world);
      },
      weak);
}

void WorldMenu::openWorld(int world) {
  std::weak_ptr<GameRoot> root = GameRoot::above(*this);
  fadeThen(selfOf(this), [root, world] {
    auto r = root.lock();
    if (!r) return;
    if (auto set = r->settingsButton()) set->setVisible(false);
    r->gotoAndStop("game" + std::to_string(world));
  });
}

void WorldMenu::onBack(rt::Event&) {
  if (worldTaken_) return;
  if (auto back = backButton()) back->unlisten(rt::ev::kClick, selfOf(this), &WorldMenu::onBack);
  SoundPlayControl::playSoundMethod("games", "click");
  // Hidden but not removed: fadeThen() drops the switch if its owner, this menu, is gone before
  // the dark.
  setVisible(false);
  std::weak_ptr<GameRoot> root = GameRoot::above(*this);
  fadeThen(selfOf(this), [root] {
    if (auto r = root.lock()) r->gotoAndStop("start");
  });
}

}  // namespace game
