/*
 * Drives two volume sliders: a press on a bar moves its knob and starts following the stage's
 * mouse, and each knob position becomes a level handed to SoundPlayControl. The frame 1 script
 * hides the box, hooks up the listeners and sets both starting levels, while show() only animates
 * the box in. The pressed bar is kept in moveAim_ and style_, which slideTo() reads on each move
 * until the mouse goes up.
 */
#include "game/clips/flow/settings_box.h"

#include <algorithm>
#include <string>

#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

SettingsBox::SettingsBox() {
  addFrameScript(1, [this] { start(); });
}

std::shared_ptr<rt::MovieClip> SettingsBox::bar(int style) const {
  auto box = panel();
  return box ? box->child<rt::MovieClip>("bar" + std::to_string(style)) : nullptr;
}

std::shared_ptr<rt::DisplayObject> SettingsBox::knobOf(int style) const {
  auto b = bar(style);
  return b ? b->getChildByName("bt") : nullptr;
}

void SettingsBox::start() {
  setVisible(false);
  const auto self = selfOf(this);
  for (int style : {1, 2})
    if (auto b = bar(style)) b->listen(rt::ev::kMouseDown, self, &SettingsBox::onBarPress);
  if (auto dark = backdrop()) dark->listen(rt::ev::kMouseDown, self, &SettingsBox::onBackdropPress);
  // These are the levels of the whole run, whatever was set before.
  for (auto [style, knobX] : {std::pair{1, kMusicKnobStart}, std::pair{2, kEffectsKnobStart}}) {
    // A missing knob does not stop its level from being set. Music starts at (-144.7 + 230) / 460,
    // about 0.185.
    if (auto knob = knobOf(style)) knob->setX(knobX);
    setLevel(style, knobX);
  }
}

void SettingsBox::show() {
  setVisible(true);
  auto& tweens = runtime()->get<rt::Tweens>();
  if (auto dark = backdrop()) {
    dark->setAlpha(0);
    tweens.to(dark, kOpenSeconds, {.alpha = 1});
  }
  if (auto box = panel()) {
    // Closing leaves the panel where it is, so each opening has to put it back at -1200 before the
    // drop.
    box->setY(kClosedY);
    tweens.to(box, kOpenSeconds, {.y = 0});
  }
}

void SettingsBox::onBackdropPress(rt::Event&) { setVisible(false); }

void SettingsBox::onBarPress(rt::Event& e) {
  auto* pressed = dynamic_cast<rt::MovieClip*>(e.currentTarget);
  if (!pressed) return;
  const std::string& name = pressed->name();
  moveAim_ = std::static_pointer_cast<rt::MovieClip>(pressed->shared_from_this());
  // The character after "bar" picks the slider: "bar2" gives 2. A name of three characters or
  // fewer gives 0, which setLevel() handles like the effects.
  style_ = name.size() > 3 ? name[3] - '0' : 0;
  slideTo(e);
  const auto self = selfOf(this);
  // Moves and the release are followed on the stage, so the drag goes on when the finger leaves
  // the bar.
  rt::Stage& stage = runtime()->stage();
  stage.listen(rt::ev::kMouseMove, self, &SettingsBox::onDragMove);
  stage.listen(rt::ev::kMouseUp, self, &SettingsBox::onDragEnd);
}

void SettingsBox::onDragMove(rt::Event& e) { slideTo(e); }

void SettingsBox::onDragEnd(rt::Event&) {
  const auto self = selfOf(this);
  rt::Stage& stage = runtime()->stage();
  stage.unlisten(rt::ev::kMouseMove, self, &SettingsBox::onDragMove);
  stage.unlisten(rt::ev::kMouseUp, self, &SettingsBox::onDragEnd);
}

void SettingsBox::slideTo(const rt::Event& e) {
  auto aim = moveAim_.lock();
  if (!aim) return;
  auto knob = aim->getChildByName("bt");
  if (!knob) return;
  const rt::Point onStage{e.data.value("stageX", 0.0), e.data.value("stageY", 0.0)};
  // The stage point is taken into the bar's own space, where the knob's x is measured, then held
  // to -230..230, which keeps the level within 0..1.
  const double x = std::clamp(aim->globalToLocal(onStage).x, -kKnobReach, kKnobReach);
  knob->setX(x);
  setLevel(style_, x);
}

void SettingsBox::setLevel(int style, double knobX) {
  if (style == 1)
    SoundPlayControl::vol_bg(levelAt(knobX));
  else
    SoundPlayControl::vol_game(levelAt(knobX));
}

}  // namespace game
