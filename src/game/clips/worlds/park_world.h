// The amusement park: a little train brings the rabbit in, then it walks the
// eighteen scene pieces "MSCENE1".."MSCENE18", meets twelve events and ends
// at the circus tent "e_tuan", after which a finale plays and the end picture
// is shown.
#pragma once

#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/time/delayed_calls.h"

namespace game {

// Where each park piece lies in the scene, from the world clip's table in
// the library; entry n - 1 is "MSCENE" + n.
PieceTable parkPieces(const rt::Library& library);

class ParkWorld : public RoadWalkEngine {
 public:
  static constexpr int kEndButtons = 11;
  // The walking speed from the road point after the windmill on.
  static constexpr double kSlowSpeed = 15;

  ParkWorld();
  void constructed() override;

  // Also ends what the park itself has going: the opening ride's start and
  // its pan, and a looping effect.
  void stopWork() override;

 protected:
  void onRabbitIn() override;
  void onPictureExit() override;

 private:
  // The table of the park's events and road points.
  WorldScript parkScript();
  void start();
  void startRide();
  // After the balloon the ferris wheel turns to its end while the rabbit floats to it.
  void turnWheel();
  void endOwnWork();

  rt::DelayedCallId rideStart_ = 0;
};

}  // namespace game
