/*
 * Runs a drag-and-drop choice, step by step, as a chain of callbacks. work() opens the first step
 * and a press starts a drag through stage listeners. The release either sends the piece home or
 * starts rightDrop, whose tween ends in flightEnded; the reward's "over" then calls rewardOver,
 * which opens the next step or finishes. iswing_ blocks presses from the right drop until the next
 * step is open. Homes are kept as properties on the pieces, so takeHomes must run after each
 * change of the tray's frame and before its pieces move.
 */
#include "game/clips/puzzles/tray_choice_event.h"

#include "game/clips/puzzles/piece_voice.h"
#include "game/clips/worlds/cue_events.h"
#include "game/core/clip_self.h"
#include "game/log_app.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"
#include "runtime/time/timers.h"

namespace game {

namespace {

// The tray's own child that holds the object under the finger.
rt::DisplayObjectPtr pieceUnder(const rt::DisplayObjectContainer& tray, rt::EventDispatcher* target) {
  // Climbs from the innermost object pressed to the one directly in the tray. A press on the tray
  // itself finds no such child and gives null.
  for (auto* o = dynamic_cast<rt::DisplayObject*>(target); o; o = o->parent())
    if (o->parent() == &tray) return o->shared_from_this();
  return nullptr;
}

// Only the second character counts: "a1" and "a12" pass, "a2" and the one-letter "a" do not.
bool isRightPiece(const rt::DisplayObject& piece) { return piece.name().size() > 1 && piece.name()[1] == '1'; }

}  // namespace

// A clip destroyed in mid-drag must still take its listeners off the stage.
TrayChoiceEvent::~TrayChoiceEvent() { stopFollowing(); }

void TrayChoiceEvent::constructed() {
  stop();
  addFrameScript(1, [this] { setUp(); });
}

void TrayChoiceEvent::setUp() {
  if (auto h = hmc()) {
    h->stop();
    h->setVisible(false);
  }
  if (auto t = tbox()) {
    t->stop();
    t->setVisible(false);
  }
  iswing_ = false;
}

void TrayChoiceEvent::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  // Set before the check below, so a start that finds a child missing also counts as the one
  // start.
  started_ = true;
  const auto tray = tbox();
  if (!tray || !hmc() || !mv()) {
    log(name() + " lacks tbox, hmc or mv");
    return;
  }
  tray->setVisible(true);
  tray->gotoAndStop(1);
  // The first step's pieces stand at once, whatever scale they were placed at.
  takeHomes(1);
  // One listener on the tray serves the pieces of its later frames too, so tw() need not add any.
  tray->listen(rt::ev::kMouseDown, selfOf(this),
               &TrayChoiceEvent::ondown);
  listenedTray_ = tray;
  step_ = 1;
  showCir();
}

// Scale 1 shows the pieces at once; 0 prepares them for the growth that tw() starts.
void TrayChoiceEvent::takeHomes(double scale) {
  for (const auto& piece : tbox()->children()) {
    piece->setScale(scale);
    piece->setProp(kPx, piece->x());
    piece->setProp(kPy, piece->y());
    piece->setProp(kInitRotation, piece->rotation());
    piece->setProp(kTurned, false);
  }
}

void TrayChoiceEvent::showCir() {
  const auto h = hmc();
  if (!h) return;
  h->setVisible(true);
  h->gotoAndStop(step_);
  if (auto con = h->child<rt::MovieClip>("con")) {
    con->gotoAndStop(1);
  } else {
    log(name() + ": hmc frame " + std::to_string(step_) + " has no con");
  }
}

void TrayChoiceEvent::tw() {
  const auto tray = tbox();
  tray->nextFrame();
  takeHomes(0);
  for (const auto& piece : tray->children()) tween(piece, kMoveSeconds, {.scale = 1});
}

void TrayChoiceEvent::ondown(rt::Event& e) {
  const auto tray = tbox();
  rt::Stage* st = stage();
  // Without the dragging_ test a second press during a drag would replace dragged_ and leave the
  // first piece where it was.
  if (iswing_ || dragging_ || !tray || !st) return;
  const auto piece = pieceUnder(*tray, e.target);
  if (!piece) return;
  // A piece caught on its flight home stays under the finger.
  tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y});
  if (member_.raiseOnPress) tray->raiseChild(piece.get());
  dragged_ = piece;
  dragging_ = true;
  follow(*piece);
  // Remembered so that stopFollowing unlistens on the very stage that was listened to.
  dragStage_ = st->weak_from_this();
  const auto self = selfOf(this);
  st->listen(rt::ev::kMouseMove, self, &TrayChoiceEvent::stageMove);
  st->listen(rt::ev::kMouseUp, self, &TrayChoiceEvent::stageUp);
}

void TrayChoiceEvent::follow(rt::DisplayObject& piece) {
  if (!piece.parent()) return;
  const rt::Point p = piece.parent()->mousePosition();
  // The piece sits half its height above the finger: finger at y 300 and height 80 give y 260.
  piece.setPosition(p.x, p.y - piece.height() / 2);
}

void TrayChoiceEvent::stageMove(rt::Event&) {
  if (!dragging_ || !dragged_) return;
  follow(*dragged_);
  const auto h = hmc();
  // kTurned lets the turn start once per drag instead of anew on each move; flyHome clears it.
  if (h && !dragged_->propTrue(kTurned) && h->hitTestObject(*dragged_)) {
    dragged_->setProp(kTurned, true);
    tween(dragged_, kMoveSeconds, {.rotation = 0});
  }
}

// Leaves dragged_ set, because stageUp still needs the piece afterwards. With no drag running it
// does nothing harmful.
void TrayChoiceEvent::stopFollowing() {
  dragging_ = false;
  if (auto s = dragStage_.lock()) {
    s->unlisten(rt::ev::kMouseMove, this, &TrayChoiceEvent::stageMove);
    s->unlisten(rt::ev::kMouseUp, this, &TrayChoiceEvent::stageUp);
  }
  dragStage_.reset();
}

void TrayChoiceEvent::stageUp(rt::Event&) {
  // Read first, since stopFollowing clears the flag.
  const bool wasDragging = dragging_;
  stopFollowing();
  if (!wasDragging || !dragged_) return;
  const auto h = hmc();
  if (h && h->hitTestObject(*dragged_) && isRightPiece(*dragged_)) {
    rightDrop(dragged_);
  } else {
    flyHome(dragged_);
  }
}

void TrayChoiceEvent::rightDrop(const rt::DisplayObjectPtr& piece) {
  iswing_ = true;
  // A turn still running would carry the piece off 0.
  tweens().killTweensOf(piece, {rt::TweenProp::Rotation});
  piece->setRotation(0);
  const auto con = hmc()->child<rt::MovieClip>("con");
  if (con) con->gotoAndStop(kConFilledFrame);
  rt::TweenProps ends{.scale = kFlightScale, .alpha = 0};
  if (const rt::DisplayObjectContainer* parent = piece->parent(); parent && con) {
    // Measured after con has gone to its filled frame. The difference of the centres is added to
    // the piece's position, as its origin need not be its centre: x 100, piece centre 110 and
    // outline centre 300 give 290.
    const rt::Point from = piece->getBounds(parent).center();
    const rt::Point to = con->getBounds(parent).center();
    ends.x = piece->x() + to.x - from.x;
    ends.y = piece->y() + to.y - from.y;
  }
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  tween(piece, kMoveSeconds, ends, [this, weakPiece] {
    if (auto p = weakPiece.lock()) flightEnded(p);
  });
  voice::playChime();
  // At 0.3 s the voice starts while the 0.5 s flight is still running.
  tweens().delayedCall(
      kReadDelaySeconds,
      [weakPiece, owner = std::weak_ptr<const void>(weak_from_this())] {
        if (auto p = weakPiece.lock()) voice::readPiece(*p, owner);
      },
      {}, weak_from_this());
}

void TrayChoiceEvent::flyHome(const rt::DisplayObjectPtr& piece) {
  piece->setProp(kTurned, false);
  tween(piece, kMoveSeconds,
        {.x = piece->propNumber(kPx), .y = piece->propNumber(kPy), .rotation = piece->propNumber(kInitRotation)});
}

void TrayChoiceEvent::flightEnded(const rt::DisplayObjectPtr& piece) {
  // Undoes the flight, so that the piece shrinks from its home like the others below.
  piece->setPosition(piece->propNumber(kPx), piece->propNumber(kPy));
  piece->setScale(1);
  piece->setAlpha(1);
  hmc()->setVisible(false);
  rightPieceHome(*piece);
  for (const auto& p : tbox()->children()) tween(p, kMoveSeconds, {.scale = 0});
  const auto anim = mv();
  anim->setVisible(true);
  playReward(*anim);
  anim->listen(cue_event::kOver, selfOf(this),
               &TrayChoiceEvent::rewardOver);
  listenedAnim_ = anim;
  ++rightDrops_;
  // The poses alternate: happy2 after drops 1 and 3, happy3 after drop 2.
  pose(rightDrops_ % 2 == 0 ? "happy3" : "happy2");
}

void TrayChoiceEvent::rewardOver(rt::Event&) {
  if (auto anim = listenedAnim_.lock()) anim->unlisten(cue_event::kOver, this, &TrayChoiceEvent::rewardOver);
  ++step_;
  // step_ is already raised here: 2 and 3 open a step, 4 goes on to the finish. iswing_ is cleared
  // last, once the new pieces and outline are in place.
  if (step_ <= kSteps) {
    beforeNextFrame();
    tw();
    showCir();
    stepOpened();
    iswing_ = false;
    return;
  }
  if (auto tray = listenedTray_.lock()) tray->unlisten(rt::ev::kMouseDown, this, &TrayChoiceEvent::ondown);
  tbox()->setVisible(false);
  finish();
}

}  // namespace game
