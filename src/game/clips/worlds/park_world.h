// The amusement park: a little train brings the rabbit in, then it walks the
// eighteen scene pieces "MSCENE1".."MSCENE18", meets twelve events and ends
// at the circus tent "e_tuan", after which a finale plays and the end picture
// is shown.
#pragma once

#include <string>

#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/delayed_calls.h"

namespace game {

// Where each park piece lies in the scene; entry n - 1 is "MSCENE" + n.
PieceTable parkPieces();

class ParkWorld : public RoadWalkEngine {
 public:
  static constexpr int kEndButtons = 11;
  // The walking speed from the road point after the windmill on.
  static constexpr double kSlowSpeed = 15;

  ParkWorld();

  // Also ends what the park itself has pending: the opening ride's start
  // and pan, the zoom after the train, a resume, and looping effects.
  void stopWork() override;

 protected:
  void preAction(const std::string& eventName) override;
  void roadPointAction(const std::string& potName) override;
  void reaction(const std::string& eventName, EventClip& clip) override;
  void onRabbitIn() override;
  void onPictureExit() override;

 private:
  void start();
  void startRide();
  void resumeAfter(int ms);
  // The ferris wheel turns to its end while the rabbit floats to it.
  void turnWheel();
  void cancelPending();

  rt::DelayedCallId rideStart_ = 0;
  rt::DelayedCallId trainZoom_ = 0;
  rt::TimerId resume_ = 0;
};

}  // namespace game
