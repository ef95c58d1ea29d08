#include "game/clips/flow/corner_pin.h"

#include "game/clips/flow/game_root.h"
#include "game/controller/screen_solution.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace game {

namespace {

// The fitting's scale as the root clip carries it; the fitting itself for a
// button outside the root clip.
double rootScale(const rt::DisplayObject& button) {
  if (auto root = GameRoot::above(button)) return root->scaleX();
  return ScreenSolution::getInstance().scale;
}

}  // namespace

CornerPin::~CornerPin() {
  if (auto stage = stage_.lock()) stage->removeEventListener(rt::ev::kResize, resizeKey());
}

rt::ListenerKey CornerPin::resizeKey() const { return rt::ListenerKey::of(this, &CornerPin::schedule); }

void CornerPin::follow(const std::shared_ptr<rt::DisplayObject>& button) {
  rt::Runtime* runtime = button->runtime();
  if (!runtime) return;
  stage_ = runtime->stagePtr();
  std::weak_ptr<rt::DisplayObject> weak = button;
  // This pin is a member of the button, so it lives while the button does.
  runtime->stage().addEventListener(rt::ev::kResize, resizeKey(), [this, weak](rt::Event&) {
    if (auto b = weak.lock()) schedule(b);
  });
}

void CornerPin::schedule(const std::shared_ptr<rt::DisplayObject>& button) {
  rt::Runtime* runtime = button->runtime();
  if (!runtime) return;
  auto& timers = runtime->get<rt::Timers>();
  if (tid_) timers.clear(tid_);
  std::weak_ptr<rt::DisplayObject> weak = button;
  tid_ = timers.setTimeout(
      kDelayMs,
      [this, weak] {
        auto b = weak.lock();
        if (!b) return;
        tid_ = 0;
        pin(*b);
      },
      weak);
}

void CornerPin::pin(rt::DisplayObject& button) {
  button.setScale(1);
  const double s = rootScale(button);
  const rt::Point onStage{(button.width() / 2 + kMargin) * s, (button.height() / 2 + kMargin) * s};
  const rt::Point local = button.parent() ? button.parent()->globalToLocal(onStage) : onStage;
  button.setPosition(local.x, local.y);
}

}  // namespace game
