// The dinosaur island: the rabbit arrives with an animation of its own,
// walks over the thirteen scene pieces "QSCENE1".."QSCENE13", is carried on
// under a fade after the flying ship and lands with a second animation,
// meets eleven events and ends at the steps "e_jump", after which the finale
// plays and the end picture is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
  // flight, the walk after the landing) and ends an adjust pan; the rabbit's
  // animations stop with every other clip.
  void stopWork() override;

  // The island's script as data; its own parts are the flight and the
  // fountain's passing on to the next event.
  WorldScript islandScript();

 private:
  void start();
  void arrive();
  // The rabbit shown in `label`, whose part `part` plays; then() at its "over".
  void playRabbitPart(const std::string& label, const std::string& part, std::function<void()> then);
  // The ship carries the rabbit on while the screen is covered.
  void fly();
  void onFlightDark(rt::Event& e);
  // The event of the point the fountain put the rabbit on starts at once.
  void nextEvent();
  void cancelPending();
  std::shared_ptr<DinoIslandWorld> me();

  rt::DelayedCallId arrival_ = 0;
  rt::DelayedCallId resume_ = 0;
  bool flying_ = false;
};

}  // namespace game
