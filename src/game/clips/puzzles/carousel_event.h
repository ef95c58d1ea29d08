// The park's carousel: the ride `mv` turns and halts three times, once for
// each of its horses; at each halt a set of pieces pops up on the tray
// `box1` and the child drags the right one, always "t1", onto that horse's
// target `recMc`. After the third right drop the carousel holds, then rides
// with its own drawing of the rabbit while the camera twice follows the
// marker `rect2`; 0.5 s after the ride's "over" the clip reports "done".
#pragma once

#include <memory>
#include <string>

#include "game/clips/puzzles/shape_choice_event.h"

namespace game {

class CarouselEvent : public ShapeChoiceEvent, public Initable {
 public:
  static constexpr const char kAnalyticsName[] = "完成游乐场-旋转木马";
  static constexpr const char kRightPiece[] = "t1";
  static constexpr int kHalts = 3;
  static constexpr int kRideFrame = 215;
  static constexpr double kPopSeconds = 0.5;
  static constexpr double kTurnSeconds = 1;
  static constexpr double kFlightSeconds = 0.5;
  static constexpr double kFlightScale = 1.5;
  static constexpr double kFadeSeconds = 1;
  static constexpr double kRideZoom = 0.6;
  static constexpr double kHoldMs = 2000;
  static constexpr double kCloseMs = 500;
  static constexpr double kMarkerEndX = 3443;
  // Kept on each piece of the tray.
  static constexpr const char kPx[] = "px";
  static constexpr const char kPy[] = "py";
  static constexpr const char kInitRotation[] = "initRotation";
  static constexpr const char kTurned[] = "rotated";

  CarouselEvent() : ShapeChoiceEvent(kAnalyticsName) {}

  void constructed() override;
  // Hides the tray, as the first frame does.
  void init() override;
  // Once: the carousel turns toward its first halt.
  void work() override;

  // The halt, 1 to 3; 4 once the third right drop is made; 0 before work().
  int nowid() const { return nowid_; }
  // The current halt's target; null before the first halt.
  std::shared_ptr<rt::MovieClip> recbox() const { return recbox_.lock(); }
  const rt::DisplayObjectPtr& dragged() const { return dragged_; }
  // True from a halt's offer until its right drop.
  bool offering() const { return offering_; }

 private:
  std::shared_ptr<rt::MovieClip> box1() const { return child<rt::MovieClip>("box1"); }
  std::shared_ptr<rt::MovieClip> mv() const { return child<rt::MovieClip>("mv"); }

  void halt(rt::Event&);
  void rideStart(rt::Event&);
  void rideOver2(rt::Event&);
  void rideOver(rt::Event&);
  void startRide();
  void close();

  void ondown(rt::Event& e);
  void onDragMove() override;
  void onDragEnd() override;
  void place(rt::DisplayObject& piece) const;
  bool onTarget(const rt::DisplayObject& piece) const;
  void rightDrop(const rt::DisplayObjectPtr& piece);
  void flyHome(const rt::DisplayObjectPtr& piece);
  void moveCameraToMarker();

  int nowid_ = 0;
  std::weak_ptr<rt::MovieClip> recbox_;
  std::weak_ptr<rt::MovieClip> listenedMv_;
  std::weak_ptr<rt::MovieClip> listenedTray_;
  rt::DisplayObjectPtr dragged_;
  bool started_ = false;
  bool offering_ = false;
};

}  // namespace game
