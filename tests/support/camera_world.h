// A world clip for testing event clips on their own: it notes every camera
// call it gets, with the clock, in `calls` and as a "note" trace line (so
// that a test can see it among the other lines), and does nothing else.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/clips/worlds/road_world.h"
#include "runtime/core/runtime.h"

namespace testsupport {

inline std::string num(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

class CameraWorld : public game::RoadWorld {
 public:
  void stopWork() override {}
  void pauseGame() override {}
  void continueGame() override {}

  void setCamera(double zoom) override { note("setCamera(" + num(zoom) + ")"); }
  void moveCamera(double dx, double dy, double seconds) override {
    note("moveCamera(" + num(dx) + "," + num(dy) + "," + num(seconds) + ")");
  }
  void moveCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc) override {
    note("moveCameraByMc(" + (mc ? mc->name() : "null") + ")");
  }
  void pullCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc, double zoom) override {
    note("pullCameraByMc(" + (mc ? mc->name() : "null") + "," + num(zoom) + ")");
  }
  void adjustByMc(const std::shared_ptr<rt::DisplayObject>& mc) override {
    adjustAim = mc;
    note("adjustByMc(" + (mc ? mc->name() : "null") + ")");
  }
  void directToNextPot() override { note("directToNextPot"); }

  // "CALL @TIME"
  std::vector<std::string> calls;
  std::shared_ptr<rt::DisplayObject> adjustAim;

 private:
  void note(const std::string& call) {
    if (!runtime()) return;
    calls.push_back(call + " @" + std::to_string(runtime()->now()));
    runtime()->trace("note", call);
  }
};

}  // namespace testsupport
