/*
 * Runs three puzzles whose ending is carried by the child clip doneMov. Each setUp() stops and
 * hides that clip after the base set-up, and closing() shows and plays it, then waits for its
 * named events. sende() is called from the "over" wait, or at once when doneMov is absent, so the
 * event ends either way.
 */
#include "game/clips/puzzles/park_kind_puzzles.h"

#include <array>

#include "game/core/one_shot_wait.h"

namespace game {

namespace {

constexpr const char kDoneMov[] = "doneMov";
constexpr const char kStart[] = "start";
constexpr const char kOver[] = "over";

void stopAndHide(const std::shared_ptr<rt::MovieClip>& mc) {
  if (!mc) return;
  mc->stop();
  mc->setVisible(false);
}

void showAndPlay(rt::MovieClip& mc) {
  mc.setVisible(true);
  mc.play();
}

void showRabbit(const std::shared_ptr<rt::MovieClip>& rabbit, bool shown) {
  if (rabbit) rabbit->setVisible(shown);
}

}  // namespace

IceCreamPuzzleB::IceCreamPuzzleB() { options().analyticsName = "完成游乐场-冰激凌"; }

void IceCreamPuzzleB::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>(kDoneMov));
}

void IceCreamPuzzleB::closing() {
  const auto mov = child<rt::MovieClip>(kDoneMov);
  if (mov) showAndPlay(*mov);
  if (auto jiao = getChildByName("jiao")) jiao->setVisible(false);
  hideBoards();
  pose({happyLabel()});
  if (!mov) {
    log(name() + " has no doneMov");
    sende();
    setVisible(false);
    // The waits below dereference mov, so the path without an animation has to leave here.
    return;
  }
  waitFor(*mov, kStart, owner(), [this] { showRabbit(rabbit, false); });
  waitFor(*mov, kOver, owner(), [this] {
    showRabbit(rabbit, true);
    sende();
    setVisible(false);
  });
}

ParkBalloonPuzzle::ParkBalloonPuzzle() { options().analyticsName = "完成游乐场-热气球"; }

void ParkBalloonPuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>(kDoneMov));
}

// bid() is tested after the base has shown the board, so the siblings start with board 1 only.
void ParkBalloonPuzzle::showbox() {
  KindMatchShapePuzzle::showbox();
  if (bid() == 1) playSiblings();
}

// They play on from where they stand; this clip never stops them.
void ParkBalloonPuzzle::playSiblings() {
  // The siblings are children of this clip's parent; without a parent there is nothing to start.
  auto* layer = parent();
  if (!layer) return;
  for (const char* n : std::array{"m1", "m2", "m3"}) {
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(layer->getChildByName(n))) {
      mc->play();
    } else {
      log(name() + " has no sibling " + n);
    }
  }
}

void ParkBalloonPuzzle::closing() {
  const auto mov = child<rt::MovieClip>(kDoneMov);
  if (mov) showAndPlay(*mov);
  showRabbit(rabbit, false);
  if (auto b = board(1)) b->setVisible(false);
  // Shared by both endings: the rabbit is hidden before mov is tested, so it must be shown again
  // even without an animation.
  const auto end = [this] {
    showRabbit(rabbit, true);
    sende();
    setVisible(false);
  };
  if (!mov) {
    log(name() + " has no doneMov");
    end();
    return;
  }
  waitFor(*mov, kOver, owner(), end);
}

CottonCandyCartPuzzle::CottonCandyCartPuzzle() { options().analyticsName = "完成游乐场-棉花糖车"; }

void CottonCandyCartPuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>(kDoneMov));
}

void CottonCandyCartPuzzle::closing() {
  const auto mov = child<rt::MovieClip>(kDoneMov);
  if (mov) showAndPlay(*mov);
  hideBoards();
  if (!mov) {
    log(name() + " has no doneMov");
    // The rabbit has not been hidden on this path, so it needs no restoring.
    sende();
    return;
  }
  waitFor(*mov, kOver, owner(), [this] {
    showRabbit(rabbit, true);
    sende();
  });
  waitFor(*mov, kStart, owner(), [this] { showRabbit(rabbit, false); });
}

}  // namespace game
