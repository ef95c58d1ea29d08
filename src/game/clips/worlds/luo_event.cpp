/*
 * Plays an event in two stages: the part luo runs to its over cue, then mv is shown, held still
 * for a pause and played to its own over cue, which ends the event. Each stage starts the next,
 * and a missing part is passed over, so the event still reaches its end.
 */
#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/watch_only_event.h"

namespace game {

void LuoEvent::constructed() {
  addFrameScript(1, [this] { init(); });
}

void LuoEvent::init() {
  for (const char* n : {"luo", "mv"})
    if (auto mc = child<rt::MovieClip>(n)) {
      mc->stop();
      mc->setVisible(false);
    }
}

void LuoEvent::work() {
  showRabbit(false);
  const auto luo = part(*this, "luo");
  if (!luo) {
    firstOver();
    return;
  }
  waitOnce(*luo, cue_event::kOver, [this] { firstOver(); });
  luo->setVisible(true);
  luo->play();
}

void LuoEvent::firstOver() {
  const auto mv = part(*this, "mv");
  if (!mv) {
    secondOver();
    return;
  }
  mv->setVisible(true);
  later(kPauseSeconds, [this] { secondStart(); });
}

void LuoEvent::secondStart() {
  const auto mv = part(*this, "mv");
  if (!mv) {
    secondOver();
    return;
  }
  waitOnce(*mv, cue_event::kOver, [this] { secondOver(); });
  const auto rect = part<rt::DisplayObject>(*mv, "rect");
  if (RoadWorld* w = world(); w && rect) w->adjustByMc(rect);
  mv->play();
}

void LuoEvent::secondOver() {
  // Keeps the clip alive to the end of this method, as the reaction run by finish() could drop the
  // last other reference.
  const auto keep = shared_from_this();
  // The world reacts while the rabbit is still hidden and the clip still shown.
  if (!finish()) return;
  showRabbit(true);
  setVisible(false);
}

}  // namespace game
