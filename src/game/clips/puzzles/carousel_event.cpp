/*
 * Runs a clip that halts at one horse after another and goes on when the right piece is dropped.
 * work() hooks up the clip's cues; kMama calls halt(), which offers a set of pieces, and
 * rightDrop() plays the clip on. After the last horse startRide() jumps to the ride, where
 * rideStart() and rideOver2() move the camera and rideOver() leads to close(). nowid_ numbers the
 * halt, offering_ says whether a drop can count, and listenedMv_ and listenedTray_ remember where
 * listeners have to come off.
 */
#include "game/clips/puzzles/carousel_event.h"

#include "game/clips/worlds/cue_events.h"
#include "game/core/clip_self.h"
#include "runtime/core/event_types.h"

namespace game {

namespace {

// The tray's own child that holds the object under the finger.
rt::DisplayObjectPtr pieceUnder(const rt::DisplayObjectContainer& tray, rt::EventDispatcher* target) {
  // A press may land deep inside a piece, so the walk climbs until the parent is the tray. A press
  // on the tray itself finds no such child and gives null.
  for (auto* o = dynamic_cast<rt::DisplayObject*>(target); o; o = o->parent())
    if (o->parent() == &tray) return o->shared_from_this();
  return nullptr;
}

}  // namespace

void CarouselEvent::constructed() {
  stop();
  addFrameScript(1, [this] {
    init();
    // The scene leaves its clips still; so does the clip on its own, down
    // to the horses' targets, which step only when their piece is placed.
    if (!started_)
      if (auto m = mv()) m->stopAll();
  });
}

void CarouselEvent::init() {
  if (auto tray = box1()) {
    tray->stop();
    tray->setVisible(false);
  }
}

void CarouselEvent::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  started_ = true;
  const auto ride = mv();
  const auto tray = box1();
  // rect2 is needed only once the ride starts, but a missing one is caught here, before the clip
  // plays.
  if (!require(ride && tray && getChildByName("rect2"), "mv, box1 or rect2")) return;
  nowid_ = 1;
  const auto self = selfOf(this);
  ride->listen(cue_event::kMama, self, &CarouselEvent::halt);
  ride->listen(cue_event::kOver2, self, &CarouselEvent::rideOver2);
  ride->listen(cue_event::kOver, self, &CarouselEvent::rideOver);
  listenedMv_ = ride;
  tray->listen(rt::ev::kMouseDown, self, &CarouselEvent::ondown);
  listenedTray_ = tray;
  ride->play();
}

void CarouselEvent::halt(rt::Event&) {
  const auto ride = mv();
  const auto tray = box1();
  ride->stop();
  // The number builds a child name and picks the tray's frame, so it has to be in range; after the
  // last right drop it stands at kHalts + 1.
  if (nowid_ < 1 || nowid_ > kHalts) return;
  const std::string horseName = "horse" + std::to_string(nowid_);
  const auto horse = ride->child<rt::MovieClip>(horseName);
  const auto target = horse ? horse->child<rt::MovieClip>("recMc") : nullptr;
  if (!target) log(name() + ": mv has no " + horseName + ".recMc; this halt takes no drop");
  // Set even when null: onTarget() is then false, and a dropped piece flies home.
  recbox_ = target;
  // A fade still running would hide the fresh set.
  tweens().killTweensOf(tray);
  tray->setVisible(true);
  tray->setAlpha(1);
  // The previous set is cleared before the frame changes, so the loop below prepares only the new
  // pieces. The first halt has no earlier set.
  if (nowid_ > 1) tray->removeChildren();
  tray->gotoAndStop(nowid_);
  for (const auto& piece : tray->children()) {
    piece->setScale(0);
    // The place and tilt are stored for flyHome() before a drag can change them.
    piece->setProp(kPx, piece->x());
    piece->setProp(kPy, piece->y());
    piece->setProp(kInitRotation, piece->rotation());
    piece->setProp(kTurned, false);
    tween(piece, kPopSeconds, {.scaleX = 1, .scaleY = 1});
  }
  // Opened once the set is ready and closed by rightDrop(), so a halt takes one right piece.
  offering_ = true;
}

void CarouselEvent::ondown(rt::Event& e) {
  const auto tray = box1();
  if (!offering_ || dragged_ || !tray) return;
  const auto piece = pieceUnder(*tray, e.target);
  if (!piece) return;
  // A piece caught on its way home stays under the finger.
  tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y});
  dragged_ = piece;
  place(*piece);
  tray->raiseChild(piece.get());
  followStage();
}

void CarouselEvent::place(rt::DisplayObject& piece) const {
  const auto tray = box1();
  if (!tray) return;
  // The mouse is read in the tray's space, the same one the piece's x and y are in, so no
  // conversion is needed.
  const rt::Point p = tray->mousePosition();
  piece.setPosition(p.x, p.y - piece.height() / 2);
}

bool CarouselEvent::onTarget(const rt::DisplayObject& piece) const {
  // Overlap alone is not enough: the piece must also carry the right name, so a wrong one neither
  // turns nor counts.
  const auto target = recbox();
  return target && piece.name() == kRightPiece && target->hitTestObject(piece);
}

void CarouselEvent::onDragMove() {
  if (!dragged_) return;
  place(*dragged_);
  // The flag starts the turn once per drag; without it each move over the target would start
  // another tween. flyHome() clears it, so a piece that missed can turn again.
  if (!dragged_->propTrue(kTurned) && onTarget(*dragged_)) {
    dragged_->setProp(kTurned, true);
    tween(dragged_, kTurnSeconds, {.rotation = 0});
  }
}

void CarouselEvent::onDragEnd() {
  const auto piece = std::move(dragged_);
  dragged_.reset();
  if (!piece) return;
  // The target is tested again on release, since a piece may touch it, turn upright and then be
  // pulled away.
  if (offering_ && onTarget(*piece)) {
    rightDrop(piece);
  } else {
    flyHome(piece);
  }
}

void CarouselEvent::rightDrop(const rt::DisplayObjectPtr& piece) {
  offering_ = false;
  const auto target = recbox();
  const auto tray = box1();
  // The target steps before its bounds are read, so the flight aims at the centre of the frame now
  // showing.
  target->nextFrame();
  rt::TweenProps ends{.scale = kFlightScale, .alpha = 0};
  const rt::Point from = piece->getBounds(tray.get()).center();
  const rt::Point to = target->getBounds(tray.get()).center();
  ends.x = rt::TweenEnd::by(to.x - from.x);
  ends.y = rt::TweenEnd::by(to.y - from.y);
  tween(piece, kFlightSeconds, ends);
  chimeAndRead(piece);
  tween(tray, kFadeSeconds, {.alpha = 0});
  const auto ride = mv();
  ride->play();
  ++nowid_;
  // At the earlier horses the work ends here: the clip plays on until its next kMama cue calls
  // halt() with the raised number.
  if (nowid_ <= kHalts) return;
  // The last horse is filled: hold on it while the camera pulls back.
  if (auto w = world()) {
    w->setCamera(kRideZoom);
  } else {
    log(name() + " is in no world; the camera stays");
  }
  // Takes back the play() above, which suits only the earlier halts; startRide() sets the clip
  // going again after the hold.
  ride->stop();
  after(kHoldMs, [this] { startRide(); });
}

void CarouselEvent::flyHome(const rt::DisplayObjectPtr& piece) {
  piece->setProp(kTurned, false);
  tween(piece, kFlightSeconds,
        {.x = piece->propNumber(kPx), .y = piece->propNumber(kPy), .rotation = piece->propNumber(kInitRotation)});
}

void CarouselEvent::startRide() {
  const auto ride = mv();
  // Hooked up just before the jump, so a start cue passed earlier in the clip would move no camera
  // and hide no rabbit.
  ride->listen(cue_event::kStart, selfOf(this),
               &CarouselEvent::rideStart);
  ride->gotoAndPlay(kRideFrame);
}

void CarouselEvent::moveCameraToMarker() {
  if (auto w = world()) {
    w->moveCameraByMc(getChildByName("rect2"));
  } else {
    log(name() + " is in no world; the camera stays");
  }
}

void CarouselEvent::rideStart(rt::Event&) {
  if (auto ride = listenedMv_.lock()) ride->unlisten(cue_event::kStart, this, &CarouselEvent::rideStart);
  moveCameraToMarker();
  // The carousel draws its own rabbit from here.
  if (rabbit) rabbit->setVisible(false);
}

void CarouselEvent::rideOver2(rt::Event&) {
  if (auto ride = listenedMv_.lock()) ride->unlisten(cue_event::kOver2, this, &CarouselEvent::rideOver2);
  // The marker is moved before the camera call, because the camera is given the marker itself and
  // not a position.
  if (auto marker = getChildByName("rect2")) marker->setX(kMarkerEndX);
  moveCameraToMarker();
}

void CarouselEvent::rideOver(rt::Event&) {
  if (auto ride = listenedMv_.lock()) {
    // kStart and kOver2 are taken off by their own handlers, which leaves these two.
    ride->unlisten(cue_event::kMama, this, &CarouselEvent::halt);
    ride->unlisten(cue_event::kOver, this, &CarouselEvent::rideOver);
  }
  if (rabbit) rabbit->setVisible(true);
  after(kCloseMs, [this] { close(); });
}

void CarouselEvent::close() {
  // The tray's listener serves all the halts, as the pieces change while the tray stays, so it
  // comes off only at the close.
  if (auto tray = listenedTray_.lock()) tray->unlisten(rt::ev::kMouseDown, this, &CarouselEvent::ondown);
  if (auto tray = box1()) tray->setVisible(false);
  finish();
  if (auto ride = mv()) ride->nextFrame();
}

}  // namespace game
