#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/watch_only_event.h"

namespace game {

namespace {
// Under half a millisecond: the next turn of the timers, which comes after
// the emptying of the piece has stopped every clip of the layer.
constexpr double kWheelStartMs = 0.1;
}  // namespace

void FerrisWheelEvent::constructed() {
  addFrameScript(1, [this] {
    after(
        kWheelStartMs,
        [this] {
          if (auto con = wheel()) con->play();
        },
        false);
  });
}

std::shared_ptr<rt::MovieClip> FerrisWheelEvent::wheel() const {
  const auto mv = child<rt::MovieClip>("mv");
  return mv ? mv->child<rt::MovieClip>("con") : nullptr;
}

void FerrisWheelEvent::work() {
  if (RoadWorld* w = world()) {
    w->setCamera(kZoom);
  } else {
    note(name() + " is not in a world");
  }
  const auto con = wheel();
  if (!con || con->currentFrame() == con->totalFrames()) {
    ride();
    return;
  }
  waitOnce(*con, cue_event::kOver, [this] { ride(); });
  // A wheel stopped short of its end would never report; let it finish its turn.
  if (!con->isPlaying()) con->play();
}

void FerrisWheelEvent::ride() {
  const auto mv = part(*this, "mv");
  if (!mv) {
    rideOver();
    return;
  }
  waitOnce(*mv, cue_event::kStart, [this] { rideStarted(); });
  waitOnce(*mv, cue_event::kOver, [this] { rideOver(); });
  mv->gotoAndPlay(1);
}

void FerrisWheelEvent::rideStarted() {
  // The ride draws its own rabbit.
  showRabbit(false);
  const auto mv = part(*this, "mv");
  const auto rect = mv ? part<rt::DisplayObject>(*mv, "rect") : nullptr;
  if (RoadWorld* w = world(); w && rect) w->adjustByMc(rect);
}

void FerrisWheelEvent::rideOver() {
  const auto keep = shared_from_this();
  showRabbit(true);
  finish();
}

}  // namespace game
