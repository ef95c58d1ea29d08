// The land's piece events with a drag of their own (the uphill gaps, the
// poster, the bear): one right piece, the rest fly back. This holds what
// they share: the stage listeners of a drag, owned tweens and timers, the
// sounds of a right drop, the rabbit's poses and the single "done".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/clips/worlds/event_clip.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace game {

class ShapeChoiceEvent : public EventClip {
 public:
  static constexpr double kReadDelaySeconds = 0.3;

  ~ShapeChoiceEvent() override;

  const std::string& analyticsName() const { return analyticsName_; }

 protected:
  explicit ShapeChoiceEvent(std::string analyticsName) : analyticsName_(std::move(analyticsName)) {}

  // The stage's moves and release go to onDragMove / onDragEnd until the
  // release, which removes both listeners before onDragEnd runs.
  void followStage();
  void stopFollowingStage();
  virtual void onDragMove() = 0;
  virtual void onDragEnd() = 0;

  // "done1" now, the piece's colour and shape 0.3 s later.
  void chimeAndRead(const rt::DisplayObjectPtr& piece);
  // "done" on the clip, then the analytics name; once.
  void finish() { sende(analyticsName_); }
  // The finger in this clip's own coordinates.
  rt::Point finger() const { return mousePosition(); }
  // Logs once when the start finds the clip incomplete.
  bool require(bool present, const std::string& what) const;

 private:
  void stageMove(rt::Event&);
  void stageUp(rt::Event&);

  std::string analyticsName_;
  std::weak_ptr<rt::DisplayObject> dragStage_;
};

}  // namespace game
