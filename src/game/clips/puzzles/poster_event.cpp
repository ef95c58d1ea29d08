/*
 * Drives one piece from its pop-in to a drop on the poster. work() shows the piece and listens for
 * presses; a press starts the drag, and its end leads to rightDrop() or flyBack(). The flags
 * started_, dragging_ and accepted_ keep late callbacks and repeated presses from acting twice,
 * and a wrong drop leaves the piece ready for another try.
 */
#include "game/clips/puzzles/poster_event.h"

#include <cmath>

#include "game/core/clip_self.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"

namespace game {

void PosterEvent::constructed() {
  stop();
  addFrameScript(1, [this] { setUp(); });
}

void PosterEvent::setUp() {
  if (auto p = piece()) p->setVisible(false);
  hideHint();
  if (auto b = box()) b->gotoAndStop(1);
}

void PosterEvent::showHint() {
  // A hint that would show under the finger waits for the next landing.
  if (dragging_ || accepted_) return;
  if (auto h = hint()) {
    h->setVisible(true);
    h->play();
  }
}

void PosterEvent::hideHint() {
  if (auto h = hint()) {
    h->stop();
    h->setVisible(false);
  }
}

void PosterEvent::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  started_ = true;
  const auto p = piece();
  if (!require(p && box(), "r1 or box")) return;
  p->setVisible(true);
  p->setScale(0);
  p->setButtonMode(true);
  p->setProp(kTurned, false);
  tween(
      p, kMoveSeconds, {.scale = 1, .rotation = initRotation}, [this] { showHint(); }, rt::Ease::BackOut);
  p->listen(rt::ev::kMouseDown, selfOf(this), &PosterEvent::ondown);
}

void PosterEvent::ondown(rt::Event&) {
  const auto p = piece();
  if (!p || accepted_ || dragging_) return;
  hideHint();
  // Caught on its flight back, the piece stays under the finger.
  tweens().killTweensOf(p, {rt::TweenProp::X, rt::TweenProp::Y});
  dragging_ = true;
  follow(*p);
  followStage();
}

void PosterEvent::follow(rt::DisplayObject& p) const {
  const rt::Point f = finger();
  // A finger at (100, 200) puts the piece at (100, 170).
  p.setPosition(f.x, f.y - kLift);
}

void PosterEvent::onDragMove() {
  const auto p = piece();
  if (!dragging_ || !p) return;
  follow(*p);
  // The distance is from the piece's origin, already lifted, and must be under 300: at (304.5,
  // 529) it is exactly 300 and no turn starts. kTurned limits this to one turn per drag.
  if (!p->propTrue(kTurned) && std::hypot(p->x() - kTurnPoint.x, p->y() - kTurnPoint.y) < kTurnRadius) {
    p->setProp(kTurned, true);
    hideHint();
    tween(p, kMoveSeconds, {.rotation = initRotation});
  }
}

void PosterEvent::onDragEnd() {
  dragging_ = false;
  const auto p = piece();
  const auto b = box();
  const rt::Stage* st = stage();
  // The drag is already over here, so a missing part leaves the piece where it was dropped.
  if (!p || !b || !st) return;
  if (b->hitTestPoint(st->pointer())) {
    rightDrop(p);
  } else {
    flyBack(p);
  }
}

void PosterEvent::rightDrop(const std::shared_ptr<rt::MovieClip>& p) {
  // Set first, so that a pending showHint() or another press does nothing from now on.
  accepted_ = true;
  p->unlisten(rt::ev::kMouseDown, this, &PosterEvent::ondown);
  p->setMouseEnabled(false);
  p->setButtonMode(false);
  // A pop-in or turn still running would overwrite the position, rotation and scale set below.
  tweens().killTweensOf(p);
  p->setPosition(kPosterSpot.x, kPosterSpot.y);
  p->setRotation(initRotation);
  tween(p, kFadeSeconds, {.scale = kFadeScale, .alpha = 0}, [this] { finish(); });
  box()->gotoAndStop(kFilledFrame);
  chimeAndRead(p);
}

void PosterEvent::flyBack(const std::shared_ptr<rt::MovieClip>& p) {
  // Cleared so that the next drag can turn the piece again.
  p->setProp(kTurned, false);
  tween(
      p, kMoveSeconds, {.x = kWaitSpot.x, .y = kWaitSpot.y, .rotation = initRotation}, [this] { showHint(); },
      rt::Ease::BackOut);
}

}  // namespace game
