/*
 * Builds the deferred steps of event clips on cue waits, timers and frame-delayed calls. Each
 * wrapper captures the clip weakly and locks it when the step comes due, so a waiting step neither
 * keeps the clip alive nor touches a dead one. finish() is the one-way gate through which an event
 * ends.
 */
#include "game/clips/worlds/watch_only_event.h"

#include "game/core/one_shot_wait.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace game {

bool WatchOnlyEvent::finish() {
  if (finished_) return false;
  // Set before done(), so a handler that calls finish() again from inside it gets false and "done"
  // is not sent twice.
  finished_ = true;
  done();
  return true;
}

void WatchOnlyEvent::waitOnce(rt::MovieClip& anim, const std::string& type, std::function<void()> fn) {
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  waitFor(anim, type, weak, [weak, fn = std::move(fn)] {
    const auto keep = std::static_pointer_cast<WatchOnlyEvent>(weak.lock());
    if (keep && keep->running()) fn();
  });
}

void WatchOnlyEvent::after(double ms, std::function<void()> fn, bool onlyWhileRunning) {
  // Without a runtime the step is dropped, not run at once.
  if (!runtime()) return;
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  runtime()->get<rt::Timers>().setTimeout(
      ms,
      [weak, onlyWhileRunning, fn = std::move(fn)] {
        const auto keep = std::static_pointer_cast<WatchOnlyEvent>(weak.lock());
        // With onlyWhileRunning false this check asks only that the clip still exists, on the
        // stage or not.
        if (keep && (!onlyWhileRunning || keep->running())) fn();
      },
      weak);
}

void WatchOnlyEvent::later(double seconds, std::function<void()> fn) {
  if (!runtime()) return;
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  runtime()->get<rt::Tweens>().delayedCall(
      seconds,
      [weak, fn = std::move(fn)] {
        const auto keep = std::static_pointer_cast<WatchOnlyEvent>(weak.lock());
        if (keep && keep->running()) fn();
      },
      {}, weak);
}

void WatchOnlyEvent::showRabbit(bool shown) {
  if (rabbit) rabbit->setVisible(shown);
}

void WatchOnlyEvent::note(const std::string& text) const {
  if (runtime()) runtime()->log(text);
}

}  // namespace game
