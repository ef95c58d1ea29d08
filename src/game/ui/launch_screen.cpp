/*
 * Scales a background and a title to the stage, once when the clip joins the stage and again on
 * each resize while it stays there. Construction registers only the two stage listeners; joining
 * adds the resize listener and lays out at once, and leaving takes that listener off again.
 */
#include "game/ui/launch_screen.h"

#include "game/core/clip_self.h"
#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"

namespace game {

namespace {

std::shared_ptr<LaunchScreen> self(LaunchScreen* s) { return selfOf(s); }

}  // namespace

void LaunchScreen::constructed() {
  listen(rt::ev::kAddedToStage, self(this), &LaunchScreen::onAdded);
  listen(rt::ev::kRemovedFromStage, self(this), &LaunchScreen::onRemoved);
}

void LaunchScreen::onAdded(rt::Event&) {
  if (rt::Stage* s = stage()) s->listen(rt::ev::kResize, self(this), &LaunchScreen::onResize);
  layout();
}

void LaunchScreen::onRemoved(rt::Event&) {
  // Off the stage already: reach it through the global state.
  if (auto s = GameData::stage()) s->unlisten(rt::ev::kResize, self(this), &LaunchScreen::onResize);
  if (runtime()) runtime()->stage().unlisten(rt::ev::kResize, self(this), &LaunchScreen::onResize);
}

void LaunchScreen::onResize(rt::Event&) { layout(); }

void LaunchScreen::layout() {
  rt::Stage* s = stage();
  if (!s) return;
  const double w = s->stageWidth();
  const double h = s->stageHeight();
  setPosition(0, 0);
  if (auto bg = getChildByName("bg")) {
    bg->setPosition(0, 0);
    bg->setScale(1);
    bg->setWidth(w);
    bg->setHeight(h);
  }
  if (auto title = getChildByName("title")) {
    // The title's scale follows the width alone: a stage 1400 wide gives 1400 * 0.75 / 1050 = 1,
    // whatever its height.
    title->setScale(w * 0.75 / 1050);
    title->setPosition(w / 2, h / 2);
  }
}

}  // namespace game
