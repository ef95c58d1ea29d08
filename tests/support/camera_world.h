// A world clip for testing event clips on their own: it notes every camera
// call it gets, with the clock, and does nothing else.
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

  // "CALL @TIME"
  std::vector<std::string> calls;

 private:
  void note(const std::string& call) { calls.push_back(call + " @" + std::to_string(runtime()->now())); }
};

}  // namespace testsupport
