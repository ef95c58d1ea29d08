// Keeps a back button at the screen's top-left corner: its registration
// point goes to the stage point ((w / 2 + 10) * s, (h / 2 + 10) * s), with w
// and h its size at scale 1 and s the root clip's scale, so a button drawn
// around its centre keeps a margin of 10 design units to the top and left
// edges whatever the vertical centring. A run of stage resizes pins once,
// 300 ms after the last.
#pragma once

#include <memory>

#include "runtime/core/display_object.h"
#include "runtime/core/scheduler.h"

namespace rt {
class Stage;
}

namespace game {

class CornerPin {
 public:
  static constexpr int kDelayMs = 300;
  static constexpr double kMargin = 10;

  CornerPin() = default;
  ~CornerPin();
  CornerPin(const CornerPin&) = delete;
  CornerPin& operator=(const CornerPin&) = delete;

  // From now on every resize of the stage cancels a pending pin and
  // schedules a new one.
  void follow(const std::shared_ptr<rt::DisplayObject>& button);
  // Cancels a pending pin and pins kDelayMs from now.
  void schedule(const std::shared_ptr<rt::DisplayObject>& button);
  // The pending pin's timer, 0 when none is pending.
  rt::TimerId tid() const { return tid_; }

  static void pin(rt::DisplayObject& button);

 private:
  rt::ListenerKey resizeKey() const;

  std::weak_ptr<rt::Stage> stage_;
  rt::TimerId tid_ = 0;
};

}  // namespace game
