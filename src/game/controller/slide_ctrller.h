// Lets the finger scroll a clip along one axis ("x" or "y"): the clip follows
// the finger, at half rate at and beyond its bounds; let go beyond them it
// springs back in 0.3 s, let go within them it glides on, its speed decaying
// by 0.7 on every Ticker broadcast. Positions, bounds and speeds are in the
// units of the clip's parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/display_object.h"
#include "runtime/core/geom.h"
#include "runtime/core/runtime.h"

namespace game {

class SlideCtrller : public std::enable_shared_from_this<SlideCtrller> {
 public:
  static constexpr double kEdgeRate = 0.5;
  static constexpr double kReturnSeconds = 0.3;
  static constexpr double kDecay = 0.7;
  // Units per second under which a glide ends.
  static constexpr double kRestSpeed = 10;

  // A press on the view starts a drag. Made through create(), so that the
  // listeners can hold it weakly; it scrolls for as long as it is held, and
  // must go before the runtime of its view does.
  // Throws rt::Error for a null view, a view outside any runtime or a
  // direction other than "x" and "y".
  static std::shared_ptr<SlideCtrller> create(const std::shared_ptr<rt::DisplayObject>& view,
                                              std::string_view direction, double initVal, double minVal, double maxVal);
  ~SlideCtrller();
  SlideCtrller(const SlideCtrller&) = delete;
  SlideCtrller& operator=(const SlideCtrller&) = delete;

  // Puts the view at initVal at once; a glide or a return goes on.
  void reset();

  const std::string& direction() const { return direction_; }
  double initVal() const { return initVal_; }
  double minVal() const { return minVal_; }
  double maxVal() const { return maxVal_; }
  // Units per millisecond, positive while the position decreases.
  double scrollSpeed() const { return scrollSpeed_; }
  bool dragging() const { return moveHook_ != 0; }
  bool gliding() const { return gliding_; }

 private:
  SlideCtrller(const std::shared_ptr<rt::DisplayObject>& view, std::string direction, double initVal, double minVal,
               double maxVal);
  void start();
  void onPress(rt::Event&);
  void onRelease(rt::Event&);
  void moveStep();
  void onTick(rt::Record& record);
  void stopGlide();
  void stopMoves();

  double position() const;
  void setPosition(double v);
  // The finger along the direction, in the view's parent's units.
  double pointer() const;
  bool atBound(double v) const { return v <= minVal_ || v >= maxVal_; }

  rt::Runtime& runtime_;
  std::weak_ptr<rt::DisplayObject> view_;
  std::string direction_;
  double initVal_;
  double minVal_;
  double maxVal_;
  double lastPt_ = 0;
  double scrollSpeed_ = 0;
  std::int64_t lastStamp_ = 0;
  rt::Runtime::HookId moveHook_ = 0;
  bool gliding_ = false;
};

}  // namespace game
