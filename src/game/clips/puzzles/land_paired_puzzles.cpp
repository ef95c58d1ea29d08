/*
 * Sets up three puzzles of paired pieces and plays what follows their completed boards. The
 * constructors only fill in the shared options; each setUp runs the base set-up first and then
 * puts its own clips or flags in their starting state. The balloon and the signpost finish in
 * closing, where a timer calls sende, and ask for an interstitial in afterDone. The car takes over
 * check instead and ends when its clip reports "over".
 */
#include "game/clips/puzzles/land_paired_puzzles.h"

#include "game/controller/gdt_controller.h"
#include "game/core/one_shot_wait.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";
constexpr const char kHappyKeng[] = "happy_keng";

void hideChild(rt::DisplayObjectContainer& holder, const char* name) {
  if (auto c = holder.getChildByName(name)) c->setVisible(false);
}

}  // namespace

LandBalloonPuzzle::LandBalloonPuzzle() {
  PuzzleOptions& o = options();
  o.popIn = PopInTarget::OwnScales;
  o.lift = Lift::HalfHeightLive;
  o.reaction = {kHappyKeng};
  o.analyticsName = "完成拼气球";
}

void LandBalloonPuzzle::setUp() {
  PairedShapePuzzle::setUp();
  hideChild(*this, "xmc");
  hideChild(*this, "car");
}

void LandBalloonPuzzle::closing() {
  if (auto xmc = getChildByName("xmc")) {
    xmc->setVisible(true);
  } else {
    log(name() + " has no xmc");
  }
  pose({kHappyKeng});
  // The event is ended before anything is cleared, so the boards and xmc stay in view for the
  // whole 1000 ms.
  after(kEndDelayMs, [this] {
    sende();
    hideBoards();
    hideChild(*this, "xmc");
  });
}

// After "done", so the world's reaction has begun when the ad is asked for.
void LandBalloonPuzzle::afterDone() { GDTController::getInstance().showInterstitial(); }

CarPuzzle::CarPuzzle() {
  PuzzleOptions& o = options();
  o.lift = Lift::None;
  o.raise = false;
  o.approach = ApproachTurn::ToZero;
  o.snapRotation = SnapRotation::Zero;
  o.boxEnd = BoxEnd::CheckAfterEveryDrop;
  o.reaction = {};
  o.analyticsName = "完成拼小车";
}

void CarPuzzle::setUp() {
  PairedShapePuzzle::setUp();
  isdone_ = false;
}

// Several checks can find the board complete: if the last two right drops come 300 ms apart, both
// delayed checks see count() equal to total(). isdone_ lets only the first one start the ride, so
// the wait and the ending are not set up twice.
void CarPuzzle::check() {
  if (isdone_ || count() != total()) return;
  isdone_ = true;
  if (nowbox()) nowbox()->setVisible(false);
  // The pose comes before the lookup because carMov belongs to the rabbit's car state.
  pose({"car"});
  const auto car = rabbit ? rabbit->child<rt::MovieClip>("carMov") : nullptr;
  if (car) {
    // The wait is registered before the clip is started, so its "over" cannot pass unheard.
    waitFor(*car, kOver, owner(), [this] { sende(); });
    car->gotoAndPlay(kCarFrame);
  }
  if (RoadWorld* w = world()) w->setCamera(kZoom);
  if (rabbit) tween(rabbit, kShrinkSeconds, {.scaleX = kRabbitScale, .scaleY = kRabbitScale});
  if (!car) {
    // Without the ride the event still has to end.
    log(name() + ": the rabbit has no carMov in its car state");
    sende();
  }
}

LandSignpostPuzzle::LandSignpostPuzzle() {
  PuzzleOptions& o = options();
  o.raise = false;
  o.reaction = {kHappyKeng};
  o.analyticsName = "完成指路牌";
}

void LandSignpostPuzzle::setUp() {
  PairedShapePuzzle::setUp();
  if (auto mv = child<rt::MovieClip>("doneMov")) {
    mv->stop();
    mv->setVisible(false);
  }
}

void LandSignpostPuzzle::closing() {
  if (auto mv = child<rt::MovieClip>("doneMov")) {
    mv->play();
    mv->setVisible(true);
  } else {
    log(name() + " has no doneMov");
  }
  if (auto b2 = board(2)) b2->setVisible(false);
  pose({kHappyKeng});
  after(kEndDelayMs, [this] { sende(); });
}

void LandSignpostPuzzle::afterDone() { GDTController::getInstance().showInterstitial(); }

}  // namespace game
