/*
 * Turns the target's frame events into broadcasts that carry the elapsed time, also expressed in
 * nominal frames.
 */
#include "game/core/ticker.h"

#include "game/vo/game_data.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"

namespace game {

Ticker::~Ticker() {
  if (auto t = target_.lock()) t->unlisten(rt::ev::kEnterFrame, this, &Ticker::onFrame);
}

Ticker& Ticker::getInstance() { return GameData::instance<Ticker>(); }

void Ticker::init(const std::shared_ptr<rt::DisplayObject>& target, unsigned fps) {
  if (auto old = target_.lock()) old->unlisten(rt::ev::kEnterFrame, this, &Ticker::onFrame);
  lastStamp_ = runtime_.now();
  fps_ = fps;
  target_ = target;
  if (target) target->listen(rt::ev::kEnterFrame, this, &Ticker::onFrame);
}

void Ticker::onFrame(rt::Event&) {
  const std::int64_t now = runtime_.now();
  const std::int64_t dt = now - lastStamp_;
  // Stamped even while paused, so frames seen during a pause do not add up in the first dt after
  // it.
  lastStamp_ = now;
  if (isPaused_) return;
  // At 24 fps a dt of 125 gives a factor of 125 / 1000 * 24 = 3 nominal frames.
  rt::Record record = {{"dt", dt}, {"factor", static_cast<double>(dt) / 1000.0 * fps_}};
  listener_.broadcast("Ticker", record);
}

}  // namespace game
