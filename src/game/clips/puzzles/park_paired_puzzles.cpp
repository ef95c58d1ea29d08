/*
 * Closes the puzzles of pairs, either through the rabbit's own ride or through a doneMov clip.
 * DoneMovPuzzle reads its Closing settings to choose between waiting for the animation's events
 * and a fixed delay, and both ways meet in finish(), which settles the rabbit and ends the event.
 */
#include "game/clips/puzzles/park_paired_puzzles.h"

#include <utility>

#include "game/core/one_shot_wait.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";
constexpr const char kStart[] = "start";
constexpr const char kDoneMov[] = "doneMov";

}  // namespace

TrainPuzzle::TrainPuzzle() { options().analyticsName = "完成游乐场-装火车"; }

void TrainPuzzle::closing() {
  if (RoadWorld* w = world()) w->setCamera(kZoom);
  after(kLeaveDelayMs, [this] {
    if (auto train = getChildByName("train")) {
      train->setVisible(false);
    } else {
      log(name() + " has no train");
    }
    if (auto b = board(1)) b->setVisible(false);
    pose({"train"});
    // Looked up after pose(), because mv belongs to the rabbit's train state.
    const auto mv = rabbit ? rabbit->child<rt::MovieClip>("mv") : nullptr;
    if (!mv) {
      // Without the ride the event still has to end.
      log(name() + ": the rabbit has no mv in its train state");
      sende();
      return;
    }
    waitFor(*mv, kOver, owner(), [this] { sende(); });
  });
}

DoneMovPuzzle::DoneMovPuzzle(Closing closing, std::string analyticsName) : closing_(closing) {
  options().analyticsName = std::move(analyticsName);
}

void DoneMovPuzzle::setUp() {
  PairedShapePuzzle::setUp();
  if (auto mv = child<rt::MovieClip>(kDoneMov)) {
    mv->stop();
    mv->setVisible(false);
  }
}

void DoneMovPuzzle::closing() {
  hideBoards();
  pose({happyLabel()});
  const auto mv = child<rt::MovieClip>(kDoneMov);
  if (mv) {
    mv->play();
    mv->setVisible(true);
  } else {
    log(name() + " has no doneMov");
  }
  // The timed ending does not depend on doneMov: the windmill ends after 6000 ms even when the
  // clip is missing.
  if (!closing_.cued) {
    after(closing_.endDelayMs, [this] { finish(); });
    return;
  }
  if (!mv) {
    finish();
    return;
  }
  waitFor(*mv, kStart, owner(), [this] {
    if (rabbit) rabbit->setVisible(false);
  });
  waitFor(*mv, kOver, owner(), [this] { finish(); });
}

void DoneMovPuzzle::finish() {
  // Set before sende(), so the rabbit's visibility is settled when the event ends.
  if (rabbit) rabbit->setVisible(closing_.rabbitShownAtDone);
  sende();
}

CircusTentPuzzle::CircusTentPuzzle()
    : DoneMovPuzzle({.cued = true, .rabbitShownAtDone = false}, "完成游乐场-马戏团搭建篷子") {
  options().lift = Lift::HalfFirstPartHeight;
}

}  // namespace game
