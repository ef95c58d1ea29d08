// The dinosaur island: the rabbit arrives with an animation of its own,
// walks over the thirteen scene pieces "QSCENE1".."QSCENE13", is carried on
// under a fade after the flying ship and lands with a second animation,
// meets eleven events and ends at the steps "e_jump", after which the finale
// plays and the end picture is shown.
#pragma once

#include <set>
#include <string>

#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/delayed_calls.h"

namespace game {

// Where each island piece lies in the scene; entry n - 1 is "QSCENE" + n.
PieceTable islandPieces();

class DinoIslandWorld : public RoadWalkEngine {
 public:
  static constexpr int kEndButtons = 10;
  // The walking speed from the flying ship's landing on.
  static constexpr double kSlowSpeed = 15;

  DinoIslandWorld();

  // Also calls off what the world still has pending (the arrival, the
  // flight, a resume) and silences its looping effects.
  void stopWork() override;

  // Adds a piece at most once: a second addition would append its road
  // points and clips again.
  void addPieceOnce(int n);
  [[nodiscard]] bool hasPiece(int n) const { return added_.contains(n); }

 protected:
  void preAction(const std::string& eventName) override;
  void roadPointAction(const std::string& potName) override;
  void reaction(const std::string& eventName, EventClip& clip) override;

 private:
  void start();
  void arrive();
  void onArrivalOver(rt::Event& e);
  void fly();
  void onFlightDark(rt::Event& e);
  void onLandingOver(rt::Event& e);
  // The walk goes on after the wait, in walkStr.
  void resumeAfter(double seconds);
  void cancelPending();

  std::set<int> added_;
  rt::DelayedCallId arrival_ = 0;
  rt::DelayedCallId resume_ = 0;
  std::weak_ptr<rt::MovieClip> waitedOn_;  // the rabbit's part whose "over" is awaited
  bool flying_ = false;
};

}  // namespace game
