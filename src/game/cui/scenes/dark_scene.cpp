#include "game/cui/scenes/dark_scene.h"

#include "game/core/clip_self.h"
#include "game/cui/events/dark_event.h"
#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

// Owns the single overlay for the run.
struct DarkSceneHolder {
  explicit DarkSceneHolder(rt::Runtime&) {}
  std::shared_ptr<DarkScene> scene;
};

}  // namespace

std::shared_ptr<DarkScene> DarkScene::getInstanse(rt::Stage& stage) {
  auto& holder = stage.runtime()->get<DarkSceneHolder>();
  if (!holder.scene) {
    holder.scene = stage.runtime()->make<DarkScene>();
    holder.scene->stage_ = std::static_pointer_cast<rt::Stage>(stage.shared_from_this());
    holder.scene->shape_ = stage.runtime()->make<rt::Shape>();
    holder.scene->addChild(holder.scene->shape_);
  }
  return holder.scene;
}

void DarkScene::dark(double step) {
  auto s = stage_.lock();
  if (!s) return;
  s->addChild(shared_from_this());  // on top, moved there if already on
  speed_ = step;
  shape_->graphics().clear();
  shape_->graphics().drawRect(0, 0, s->stageWidth(), s->stageHeight(), rt::Fill{kColor, 1});
  setAlpha(step);
  // A call during the fall must be answered too.
  alreadyDisPathed_ = false;
  listen(rt::ev::kEnterFrame, selfOf(this), &DarkScene::onFrame);
}

void DarkScene::onFrame(rt::Event&) {
  setAlpha(alpha() + speed_);
  if (alpha() >= 1) {
    setAlpha(1);
    // Turned before the news, so a handler that starts a new fade keeps it.
    speed_ = -speed_;
    if (!alreadyDisPathed_) {
      alreadyDisPathed_ = true;
      dispatchEvent(DarkEvent::DARK_OVER);
    }
    return;
  }
  if (alpha() <= 0) {
    unlisten(rt::ev::kEnterFrame, selfOf(this), &DarkScene::onFrame);
    dispatchEvent(DarkEvent::LIGHT_OVER);
    if (auto* p = parent()) p->removeChild(this);
    alreadyDisPathed_ = false;
  }
}

}  // namespace game
