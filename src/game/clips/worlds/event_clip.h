// The contract between a world and the clips that run at its event points:
// the world hands the clip the rabbit, calls work() once, and takes control
// back at the clip's first "done". The clip stays a direct child of its scene
// layer, so its world is its layer's parent's parent.
#pragma once

#include <memory>

#include "game/clips/worlds/road_world.h"
#include "runtime/core/movie_clip.h"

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

 protected:
  // Sends "done" on the clip itself.
  void done() { dispatchEvent(kDone); }
};

}  // namespace game
