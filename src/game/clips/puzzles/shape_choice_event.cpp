#include "game/clips/puzzles/shape_choice_event.h"

#include "game/clips/puzzles/piece_voice.h"
#include "game/log_app.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"
#include "runtime/time/timers.h"

namespace game {

ShapeChoiceEvent::~ShapeChoiceEvent() { stopFollowingStage(); }

void ShapeChoiceEvent::followStage() {
  rt::Stage* st = stage();
  if (!st) return;
  stopFollowingStage();
  dragStage_ = st->weak_from_this();
  const auto self = std::static_pointer_cast<ShapeChoiceEvent>(shared_from_this());
  st->listen(rt::ev::kMouseMove, self, &ShapeChoiceEvent::stageMove);
  st->listen(rt::ev::kMouseUp, self, &ShapeChoiceEvent::stageUp);
}

void ShapeChoiceEvent::stopFollowingStage() {
  if (auto s = dragStage_.lock()) {
    s->unlisten(rt::ev::kMouseMove, this, &ShapeChoiceEvent::stageMove);
    s->unlisten(rt::ev::kMouseUp, this, &ShapeChoiceEvent::stageUp);
  }
  dragStage_.reset();
}

void ShapeChoiceEvent::stageMove(rt::Event&) { onDragMove(); }

void ShapeChoiceEvent::stageUp(rt::Event&) {
  stopFollowingStage();
  onDragEnd();
}

void ShapeChoiceEvent::chimeAndRead(const rt::DisplayObjectPtr& piece) {
  voice::playChime();
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  tweens().delayedCall(
      kReadDelaySeconds,
      [weakPiece, owner = std::weak_ptr<const void>(weak_from_this())] {
        if (auto p = weakPiece.lock()) voice::readPiece(*p, owner);
      },
      {}, weak_from_this());
}

void ShapeChoiceEvent::finish() {
  if (ended_) return;
  ended_ = true;
  // The world's handler of "done" may let go of the clip.
  const auto keep = shared_from_this();
  done();
  LogApp::getInstance().logEvent(analyticsName_);
}

void ShapeChoiceEvent::pose(const std::string& label) {
  if (!rabbit) return;
  if (!rabbit->hasLabel(label)) {
    log(name() + ": the rabbit has no label " + label);
    return;
  }
  rabbit->gotoAndStop(label);
}

rt::TimerId ShapeChoiceEvent::after(double ms, std::function<void()> fn) {
  std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
  return runtimeRef().get<rt::Timers>().setTimeout(
      ms,
      [weak, fn = std::move(fn)] {
        if (const auto keep = weak.lock()) fn();
      },
      weak);
}

rt::TweenId ShapeChoiceEvent::tween(const rt::DisplayObjectPtr& target, double seconds, rt::TweenProps ends,
                                    std::function<void()> onComplete, rt::Ease ease) {
  return tweens().to(target, seconds, ends,
                     rt::TweenOptions{.ease = ease, .onComplete = std::move(onComplete), .owner = weak_from_this()});
}

rt::Tweens& ShapeChoiceEvent::tweens() { return runtimeRef().get<rt::Tweens>(); }

void ShapeChoiceEvent::log(const std::string& text) const {
  if (runtime()) runtime()->log(text);
}

bool ShapeChoiceEvent::require(bool present, const std::string& what) const {
  if (!present) log(name() + " lacks " + what);
  return present;
}

rt::Runtime& ShapeChoiceEvent::runtimeRef() const {
  if (!runtime()) throw rt::Error("event clip " + name() + " is not bound to a runtime");
  return *runtime();
}

}  // namespace game
