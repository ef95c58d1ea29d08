/*
 * Gives a piece event its drag plumbing: followStage() listens on the stage, moves pass to
 * onDragMove(), and the release drops the listeners and passes to onDragEnd(). dragStage_
 * remembers which stage was listened to, so the listeners come off that same one.
 */
#include "game/clips/puzzles/shape_choice_event.h"

#include "game/clips/puzzles/piece_voice.h"
#include "game/core/clip_self.h"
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
  // Listeners from an earlier drag come off first, before dragStage_ is overwritten and their
  // stage forgotten.
  stopFollowingStage();
  dragStage_ = st->weak_from_this();
  const auto self = selfOf(this);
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
  // The pending call holds the piece weakly, so a piece removed within the delay is simply not
  // read.
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  tweens().delayedCall(
      kReadDelaySeconds,
      [weakPiece, owner = std::weak_ptr<const void>(weak_from_this())] {
        if (auto p = weakPiece.lock()) voice::readPiece(*p, owner);
      },
      {}, weak_from_this());
}

bool ShapeChoiceEvent::require(bool present, const std::string& what) const {
  if (!present) log(name() + " lacks " + what);
  return present;
}

}  // namespace game
