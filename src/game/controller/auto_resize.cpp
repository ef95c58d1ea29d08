/*
 * Repositions and rescales a display object when the screen fit changes, working from a stored
 * design point and base scale so that repeated updates don't add up. create() starts the anchor at
 * once or waits for the target to reach the stage; start() then hooks the target's removal and the
 * fit's notifications. Removal leads to destroy(), which lets go of the target, and from then on
 * update() does nothing.
 */
#include "game/controller/auto_resize.h"

#include "game/controller/screen_solution.h"
#include "game/vo/game_data.h"
#include "runtime/core/container.h"
#include "runtime/core/event_types.h"

namespace game {

std::shared_ptr<AutoResize> AutoResize::create(const std::shared_ptr<rt::DisplayObject>& target) {
  // The shared owner must exist before start() runs, because start() calls shared_from_this().
  std::shared_ptr<AutoResize> a(new AutoResize(target));
  if (target->onStage())
    a->start();
  else
    target->listen(rt::ev::kAddedToStage, a, &AutoResize::onAdded);
  // Since the listeners hold the anchor weakly, the caller must keep this pointer for as long as
  // the anchoring should last.
  return a;
}

AutoResize::AutoResize(const std::shared_ptr<rt::DisplayObject>& target)
    : target_(target),
      sX_(target->x()),
      sY_(target->y()),
      baseScaleX_(target->scaleX()),
      baseScaleY_(target->scaleY()) {}

// Its "RESIZE" entry holds it weakly and is purged once it is gone.
AutoResize::~AutoResize() = default;

void AutoResize::onAdded(rt::Event&) {
  auto t = target_.lock();
  if (!t) return;
  t->unlisten(rt::ev::kAddedToStage, shared_from_this(), &AutoResize::onAdded);
  start();
}

void AutoResize::start() {
  auto t = target_.lock();
  if (!t) return;
  t->listen(rt::ev::kRemovedFromStage, shared_from_this(), &AutoResize::onRemoved);
  ScreenSolution::getInstance().addListener(shared_from_this(), &AutoResize::update);
  following_ = true;
  update();
}

void AutoResize::onRemoved(rt::Event&) { destroy(); }

void AutoResize::setSPoint(double x, double y) {
  sX_ = x;
  sY_ = y;
  update();
}

void AutoResize::update() {
  auto t = target_.lock();
  if (!t || !t->parent()) return;
  const ScreenSolution& fit = ScreenSolution::getInstance();
  if (autoScale_) {
    t->setScaleX(baseScaleX_ * fit.scale);
    t->setScaleY(baseScaleY_ * fit.scale);
  }
  const rt::Point p = t->parent()->localToGlobal({sX_, sY_});
  // Example with scaleX 1.5, scale 1.2 and a point at 760: TYPE_AUTO gives 760 * 1.5 = 1140;
  // TYPE_RELATIVE to 800 gives 1200 - 40 * 1.2 = 1152, so the gap to the edge grows with the
  // uniform scale only.
  const double x = xType_ == TYPE_AUTO ? p.x * fit.scaleX : rX_ * fit.scaleX - (rX_ - p.x) * fit.scale;
  const double y = yType_ == TYPE_AUTO ? p.y * fit.scaleY : rY_ * fit.scaleY - (rY_ - p.y) * fit.scale;
  const rt::Point local = t->parent()->globalToLocal({x, y});
  t->setPosition(local.x, local.y);
}

void AutoResize::destroy() {
  if (auto t = target_.lock()) {
    auto self = shared_from_this();
    t->unlisten(rt::ev::kAddedToStage, self, &AutoResize::onAdded);
    t->unlisten(rt::ev::kRemovedFromStage, self, &AutoResize::onRemoved);
  }
  // An anchor ended while still waiting for the stage never registered with the fit, so there is
  // nothing to remove.
  if (following_) {
    ScreenSolution::getInstance().removeListener(this, &AutoResize::update);
    following_ = false;
  }
  target_.reset();
}

}  // namespace game
