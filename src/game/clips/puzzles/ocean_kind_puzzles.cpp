/*
 * Sets up three puzzles that share the kind-matching base and differ in how they end. Each setUp
 * stops the closing clips, so that nothing plays while the boards are in use, and closing makes
 * them visible and starts them. The submarine ends on its clip's "over", the seaweed on a timer,
 * and the shipwreck on a timer that starts after its ship has finished. The submarine and the
 * shipwreck still call sende when their main clip is absent.
 */
#include "game/clips/puzzles/ocean_kind_puzzles.h"

#include "game/clips/puzzles/puzzle_box.h"
#include "game/core/one_shot_wait.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";
constexpr int kOpeningDelayMs = 100;

// Accepts null, so callers can pass the result of a child lookup directly.
void stopAndHide(const std::shared_ptr<rt::MovieClip>& mc) {
  if (!mc) return;
  mc->stop();
  mc->setVisible(false);
}

}  // namespace

SubmarinePuzzle::SubmarinePuzzle() {
  PuzzleOptions& o = options();
  o.openingDelayMs = kOpeningDelayMs;
  o.reaction = {};
  o.analyticsName = "海洋潜艇";
}

void SubmarinePuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>("mv"));
}

void SubmarinePuzzle::closing() {
  pose({"happy2"});
  hideBoards();
  const auto mv = child<rt::MovieClip>("mv");
  if (!mv) {
    log(name() + " has no mv");
    sende();
    return;
  }
  waitFor(*mv, kOver, owner(), [this] {
    if (auto m = child<rt::MovieClip>("mv")) m->stop();
    sende();
  });
  mv->setVisible(true);
  mv->play();
}

SeaweedPuzzle::SeaweedPuzzle() {
  PuzzleOptions& o = options();
  o.raise = false;
  o.reaction = {"happy2"};
  o.analyticsName = "海洋海草";
}

void SeaweedPuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  if (auto mv = child<rt::MovieClip>("mv")) mv->gotoAndStop(1);
}

void SeaweedPuzzle::closing() {
  pose({"happy2"});
  if (auto b = board(1)) b->setVisible(false);
  if (auto mv = child<rt::MovieClip>("mv")) {
    mv->setVisible(true);
    mv->play();
  }
  after(kEndDelayMs, [this] { sende(); });
}

ShipwreckPuzzle::ShipwreckPuzzle() {
  PuzzleOptions& o = options();
  o.openingDelayMs = kOpeningDelayMs;
  o.popIn = PopInTarget::One;
  o.lift = Lift::HalfHeightLive;
  o.liftByDpi = true;
  o.raise = false;
  o.approach = ApproachTurn::None;
  o.snapRotation = SnapRotation::Zero;
  o.reaction = {"happy2"};
  o.analyticsName = "海洋沉船";
}

void ShipwreckPuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>("mv"));
  if (auto ship = child<rt::MovieClip>("ship")) {
    ship->setVisible(false);
    ship->setScale(0);
  }
}

void ShipwreckPuzzle::closing() {
  pose({"happy2"});
  if (auto b = board(1)) {
    if (auto pieces = b->getChildByName(PuzzleBox::kPieces)) pieces->setVisible(false);
    // Only the pieces vanish at once; the outlines fade over one second, so board 1 itself has to
    // stay visible.
    if (auto outlines = b->getChildByName(PuzzleBox::kOutlines)) tween(outlines, 1, {.alpha = 0});
  }
  const auto ship = child<rt::MovieClip>("ship");
  if (!ship) {
    log(name() + " has no ship");
    after(kEndDelayMs, [this] { sende(); });
    return;
  }
  // Two stages follow one another: the ship's "over" starts mv, and kEndDelayMs (2000 ms) later
  // the event ends, whether or not mv has finished. Without a ship the same delay runs at once and
  // mv is not shown.
  waitFor(*ship, kOver, owner(), [this] {
    if (auto mv = child<rt::MovieClip>("mv")) {
      mv->setVisible(true);
      mv->play();
    }
    after(kEndDelayMs, [this] { sende(); });
  });
  ship->setVisible(true);
  ship->setScale(1);
  ship->play();
}

}  // namespace game
