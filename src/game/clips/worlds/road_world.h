// The world methods that event clips call through their parent chain.
// Offsets and positions are in world-clip units (the 1920 x 1080 design
// space). A world that lacks a method keeps the default, which only notes
// the call in the development log: a clip calls only what its world has.
#pragma once

#include <memory>
#include <string_view>

#include "game/clips/worlds/world_clip.h"

namespace game {

class RoadWorld : public WorldClip {
 public:
  // The scene's zoom steps toward the target.
  virtual void setCamera(double zoom) { missing("setCamera"); }
  // A tween of the scene by the offset.
  virtual void moveCamera(double dx, double dy, double seconds = 2) { missing("moveCamera"); }
  // A 2 s tween that brings the clip's registration point to the middle of the view.
  virtual void moveCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc) { missing("moveCameraByMc"); }
  // A 2 s tween to the zoom that leaves the clip's point where it is on screen.
  virtual void pullCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc, double zoom) { missing("pullCameraByMc"); }
  // Every 20 ms the scene pans toward the clip until the world ends the pan.
  virtual void adjustByMc(const std::shared_ptr<rt::DisplayObject>& mc) { missing("adjustByMc"); }
  // The rabbit is put on the next road point at once, aimed at the one after.
  virtual void directToNextPot() { missing("directToNextPot"); }

 protected:
  void missing(std::string_view method);
};

}  // namespace game
