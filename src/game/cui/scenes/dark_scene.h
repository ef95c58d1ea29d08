// The full-screen fade to light grey and back, shared by every caller.
// While it is on the stage it takes every touch, so no button can be taken
// during a fade. Every call of dark() is answered by one "dark over": a call
// during the fall starts the rise again and sends it anew.
#pragma once

#include <memory>

#include "runtime/core/container.h"
#include "runtime/core/shape.h"

namespace game {

class DarkScene : public rt::Sprite {
 public:
  static constexpr std::uint32_t kColor = 0xD6D6D6;

  // The single overlay; made by the first call, with that call's stage.
  static std::shared_ptr<DarkScene> getInstanse(rt::Stage& stage);

  void dark(double step = 0.01);
  double speed() const { return speed_; }
  bool alreadyDispatched() const { return alreadyDisPathed_; }

 private:
  void onFrame(rt::Event&);

  std::weak_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::Shape> shape_;
  double speed_ = 0;
  bool alreadyDisPathed_ = false;
};

}  // namespace game
