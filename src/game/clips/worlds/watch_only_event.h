// Event clips that ask nothing of the child: work() plays an animation and
// "done" follows its end. The stone door rises in the land world, the rabbit
// rides the ferris wheel in the amusement park and goes through a two-part
// animation on the dinosaur island.
//
// Every timer, delayed call, tween and cue wait is owned by the clip, and
// each step after work() runs only while the clip is on the stage: a clip
// whose world has been left, or that was taken out of its layer, does
// nothing more.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/clips/worlds/event_clip.h"

namespace game {

class WatchOnlyEvent : public EventClip {
 public:
  // True from the first "done" on.
  bool finished() const { return finished_; }

 protected:
  // "done" on the clip, once; false when it had been sent already. The
  // world's handler runs inside it and may let go of the clip.
  bool finish();
  // Still in its world: every deferred step checks this first.
  bool running() const { return onStage(); }

  // The named child, or null with a note in the development log.
  template <class T = rt::MovieClip>
  std::shared_ptr<T> part(const rt::DisplayObjectContainer& holder, const std::string& childName) const {
    auto c = holder.child<T>(childName);
    if (!c) note(name() + " has no " + childName);
    return c;
  }

  // fn at the next `type` on anim, once, while the clip is running.
  void waitOnce(rt::MovieClip& anim, const std::string& type, std::function<void()> fn);
  // fn after ms on the timers, while the clip is running.
  void after(double ms, std::function<void()> fn, bool onlyWhileRunning = true);
  // fn on the first frame at or after `seconds`, while the clip is running.
  void later(double seconds, std::function<void()> fn);
  void showRabbit(bool shown);
  void note(const std::string& text) const;

 private:
  bool finished_ = false;
};

// The land world's "e_door": the door `men` plays its own animation and
// rises to y -1200 over 6 s while "qm1" sounds; then "done".
class StoneDoorEvent : public WatchOnlyEvent {
 public:
  static constexpr double kRiseSeconds = 6;
  static constexpr double kOpenY = -1200;
  static constexpr const char kSound[] = "qm1";
  static constexpr const char kAnalyticsName[] = "完成开石门";

  void constructed() override;
  void work() override;

 private:
  void menup();
};

// The amusement park's "e_motian": the wheel `mv.con` turns in the scenery
// from the clip's first showing; work() zooms out and, once the wheel has
// ended its turn, plays the ride `mv`, whose own rabbit takes over at
// "start" while the camera follows `mv.rect`; "done" at its "over".
class FerrisWheelEvent : public WatchOnlyEvent {
 public:
  static constexpr double kZoom = 0.4;

  void constructed() override;
  void work() override;

 private:
  void ride();
  void rideStarted();
  void rideOver();
  std::shared_ptr<rt::MovieClip> wheel() const;
};

// The dinosaur island's "e_luo": the first animation `luo`, then after its
// "over" the second one `mv` shows, plays 2 s later with the camera
// following `mv.rect`, and its first "over" ends the event. The rabbit stays
// hidden until after "done"; then the clip hides itself.
class LuoEvent : public WatchOnlyEvent, public Initable {
 public:
  static constexpr double kPauseSeconds = 2;

  void constructed() override;
  // Hides and stops both parts; harmless twice.
  void init() override;
  void work() override;

 private:
  void firstOver();
  void secondStart();
  void secondOver();
};

}  // namespace game
