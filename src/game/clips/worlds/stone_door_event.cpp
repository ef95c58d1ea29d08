/*
 * Runs the stone door from its first showing to its end. A frame script holds the door still until
 * work() starts its sound, animation and rise together; the end of the rise leads to menup(),
 * which finishes the event.
 */
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/watch_only_event.h"
#include "game/log_app.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

void StoneDoorEvent::constructed() {
  addFrameScript(1, [this] {
    if (auto men = child<rt::MovieClip>("men")) men->stop();
  });
}

void StoneDoorEvent::work() {
  playCueSound(*this, sound_group::kWarn, kSound, 0);
  const auto men = part(*this, "men");
  if (!men || !runtime()) {
    // Without its door the event still takes the door's time.
    later(kRiseSeconds, [this] { menup(); });
    return;
  }
  men->play();
  // The callback holds the clip weakly, so a pending tween doesn't keep it alive, and a completion
  // that comes after the clip has left the stage does nothing.
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  runtime()->get<rt::Tweens>().to(men, kRiseSeconds, {.y = kOpenY},
                                  {.ease = rt::Ease::Linear,
                                   .onComplete =
                                       [weak] {
                                         const auto keep = std::static_pointer_cast<StoneDoorEvent>(weak.lock());
                                         if (keep && keep->running()) keep->menup();
                                       },
                                   .owner = weak});
}

void StoneDoorEvent::menup() {
  // The world's handler runs inside finish() and may drop the last other reference; this one keeps
  // the clip valid for the lines below.
  const auto keep = shared_from_this();
  // A second call ends here, so the clip logs its event once at most.
  if (!finish()) return;
  if (auto men = child<rt::MovieClip>("men")) men->stop();
  LogApp::getInstance().logEvent(kAnalyticsName);
}

}  // namespace game
