// The contract between a world and the clips that run at its event points:
// the world hands the clip the rabbit, calls work() once, and takes control
// back at the clip's first "done". The clip stays a direct child of its scene
// layer, so its world is its layer's parent's parent.
//
// The helpers below are bound to the clip: what they schedule does nothing
// once the clip is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/clips/worlds/road_world.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace rt {
class Runtime;
}

namespace game {

// A clip with a set-up that its world may run when the clip's piece is
// emptied; it must be safe to run twice.
class Initable {
 public:
  virtual ~Initable() = default;
  virtual void init() = 0;
};

class EventClip : public rt::MovieClip {
 public:
  static constexpr const char kDone[] = "done";

  // The world's rabbit, set before work().
  std::shared_ptr<rt::MovieClip> rabbit;

  virtual void work() = 0;

  // Clip, scene layer, scene, world clip; null while the clip is elsewhere.
  RoadWorld* world() const;

  // sende() has run.
  bool ended() const { return ended_; }

 protected:
  // Sends "done" on the clip itself.
  void done() { dispatchEvent(kDone); }
  // "done" on the clip, afterDone(), then the analytics name (none if
  // empty); once.
  void sende(const std::string& analyticsName);
  // In sende(), after "done" and before the analytics name.
  virtual void afterDone() {}

  // The rabbit to a label it has, stopped there; a missing one is logged.
  void pose(const std::string& label);

  // fn after ms on the timers.
  rt::TimerId after(double ms, std::function<void()> fn);
  rt::TweenId tween(const rt::DisplayObjectPtr& target, double seconds, rt::TweenProps ends,
                    std::function<void()> onComplete = {}, rt::Ease ease = rt::Ease::QuadOut);
  rt::Tweens& tweens() const;
  std::weak_ptr<const void> owner() const { return weak_from_this(); }
  // The development log; nothing while the clip has no runtime.
  void log(const std::string& text) const;
  // The clip's runtime; an rt::Error naming the clip when it has none.
  rt::Runtime& runtimeRef() const;

 private:
  bool ended_ = false;
};

}  // namespace game
