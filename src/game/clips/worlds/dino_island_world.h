// The dinosaur island: the rabbit arrives with an animation of its own,
// walks over the thirteen scene pieces "QSCENE1".."QSCENE13", is carried on
// under a fade after the flying ship and lands with a second animation,
// meets eleven events and ends at the steps "e_jump", after which the finale
// plays and the end picture is shown.
#pragma once

#include <memory>

#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/time/delayed_calls.h"

namespace game {

// Where each island piece lies in the scene, from the world clip's table in
// the library; entry n - 1 is "QSCENE" + n.
PieceTable islandPieces(const rt::Library& library);

class DinoIslandWorld : public RoadWalkEngine {
 public:
  static constexpr int kEndButtons = 10;
  // The walking speed from the flying ship's landing on.
  static constexpr double kSlowSpeed = 15;

  DinoIslandWorld();
  // Reads the piece table.
  void constructed() override;

  // Also calls off what the world still has pending (the arrival, the
  // flight, the walk after the landing) and ends an adjust pan.
  void stopWork() override;

  // The island's script as data; its own parts are the flight and the
  // fountain's passing on to the next event.
  WorldScript islandScript();

 private:
  void start();
  void arrive();
  void onArrivalOver(rt::Event& e);
  // The ship carries the rabbit on while the screen is covered.
  void fly();
  void onFlightDark(rt::Event& e);
  void onLandingOver(rt::Event& e);
  // The event of the point the fountain put the rabbit on starts at once.
  void nextEvent();
  void cancelPending();
  std::shared_ptr<DinoIslandWorld> me();

  rt::DelayedCallId arrival_ = 0;
  rt::DelayedCallId resume_ = 0;
  std::weak_ptr<rt::MovieClip> waitedOn_;  // the rabbit's part whose "over" is awaited
  bool flying_ = false;
};

}  // namespace game
