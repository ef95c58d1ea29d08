/*
 * Gives event clips their shared behaviour: finding their world, reporting their end once, posing
 * the rabbit and scheduling work. Timers and tweens are tied to the clip by weak pointers, so they
 * neither keep it alive nor act after it is gone.
 */
#include "game/clips/worlds/event_clip.h"

#include "game/log_app.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"

namespace game {

RoadWorld* EventClip::world() const {
  const rt::DisplayObject* layer = parent();
  const rt::DisplayObject* scene = layer ? layer->parent() : nullptr;
  return scene ? dynamic_cast<RoadWorld*>(scene->parent()) : nullptr;
}

void EventClip::sende(const std::string& analyticsName) {
  if (ended_) return;
  // Set before done(), so a handler that leads back into sende() returns at the guard instead of
  // reporting twice.
  ended_ = true;
  // The world's handler of "done" may let go of the clip.
  const auto keep = shared_from_this();
  done();
  afterDone();
  if (!analyticsName.empty()) LogApp::getInstance().logEvent(analyticsName);
}

void EventClip::pose(const std::string& label) {
  if (!rabbit) return;
  // Checked first so that a missing label leaves the rabbit's pose untouched.
  if (!rabbit->hasLabel(label)) {
    log(name() + ": the rabbit has no label " + label);
    return;
  }
  rabbit->gotoAndStop(label);
}

rt::TimerId EventClip::after(double ms, std::function<void()> fn) {
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  return runtimeRef().get<rt::Timers>().setTimeout(
      ms,
      [weak, fn = std::move(fn)] {
        // The lock is held while fn runs, so fn may remove the clip from its parent without
        // destroying it midway.
        if (const auto keep = weak.lock()) fn();
      },
      weak);
}

rt::TweenId EventClip::tween(const rt::DisplayObjectPtr& target, double seconds, rt::TweenProps ends,
                             std::function<void()> onComplete, rt::Ease ease) {
  return tweens().to(target, seconds, ends,
                     rt::TweenOptions{.ease = ease, .onComplete = std::move(onComplete), .owner = owner()});
}

rt::Tweens& EventClip::tweens() const { return runtimeRef().get<rt::Tweens>(); }

void EventClip::log(const std::string& text) const {
  if (runtime()) runtime()->log(text);
}

rt::Runtime& EventClip::runtimeRef() const {
  // Scheduling has no fallback without a runtime, unlike log(), which then does nothing.
  if (!runtime()) throw rt::Error("event clip " + name() + " is not bound to a runtime");
  return *runtime();
}

}  // namespace game
