/*
 * Lets the child drag one of three pieces into a gap and reports the end once the gap's animation
 * is over. work() shows the pieces and listens on each; ondown takes one and follows the stage,
 * and the overrides onDragMove and onDragEnd carry the drag on. A refused drop sends the piece
 * home, an accepted one leads through rightDrop, flownIn and animOver to finish(). dragged_ is set
 * only between press and release, while accepted_ stays set after the right drop and bars further
 * presses.
 */
#include "game/clips/puzzles/uphill_piece_event.h"

#include "game/clips/worlds/cue_events.h"
#include "game/core/clip_self.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"

namespace game {

namespace {

// The piece among `bt1`..`bt3` that holds the object under the finger.
rt::DisplayObjectPtr pieceUnder(const rt::DisplayObjectContainer& clip, rt::EventDispatcher* target) {
  for (auto* o = dynamic_cast<rt::DisplayObject*>(target); o; o = o->parent()) {
    // Keeps climbing until the object is a direct child of the clip; only then is its name
    // compared, so a press on another child gives null.
    if (o->parent() != &clip) continue;
    for (const char* name : UphillPieceEvent::kPieces)
      if (o->name() == name) return o->shared_from_this();
    return nullptr;
  }
  return nullptr;
}

}  // namespace

void UphillPieceEvent::constructed() {
  stop();
  addFrameScript(1, [this] { setUp(); });
}

void UphillPieceEvent::setUp() {
  for (const char* name : kPieces)
    if (auto p = getChildByName(name)) p->setVisible(false);
  if (auto d = doneMc()) d->setVisible(false);
  // The open gap waits; its animation starts only once the piece is in.
  if (auto g = gap()) g->gotoAndStop(1);
}

void UphillPieceEvent::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  started_ = true;
  // rightDrop uses the gap and doneMc without a test of its own, so the pieces are not offered
  // unless both exist.
  if (!require(gap() && doneMc(), "mv or doneMc")) return;
  const auto self = selfOf(this);
  for (const char* name : kPieces) {
    const auto piece = getChildByName(name);
    // A missing piece is skipped and the others are still offered.
    if (!require(piece != nullptr, name)) continue;
    piece->setVisible(true);
    piece->setProp(kPx, piece->x());
    piece->setProp(kPy, piece->y());
    piece->setProp(kTurned, false);
    // Read before the scale is set to 0, as it is the end of the pop-in: a piece placed at 0.8
    // grows from 0 to 0.8 on both axes.
    const double scale = piece->scaleX();
    piece->setScale(0);
    tween(piece, kMoveSeconds, {.scaleX = scale, .scaleY = scale});
    piece->listen(rt::ev::kMouseDown, self, &UphillPieceEvent::ondown);
  }
  rid_ = member_.rightPiece;
}

void UphillPieceEvent::ondown(rt::Event& e) {
  if (accepted_ || dragged_) return;
  // currentTarget is the piece that was listened on, even when the press hit something inside it.
  const auto piece = pieceUnder(*this, e.currentTarget);
  if (!piece) return;
  // A piece caught on its way home stays under the finger.
  tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y});
  dragged_ = piece;
  place(*piece);
  followStage();
}

void UphillPieceEvent::place(rt::DisplayObject& piece) const {
  const rt::Point p = finger();
  // With the finger at y 200 and a height of 60, a lifted piece stands at y 170, any other at 200.
  const double lift = member_.grip == Grip::lifted ? piece.height() / 2 : 0;
  piece.setPosition(p.x, p.y - lift);
}

void UphillPieceEvent::onDragMove() {
  if (!dragged_) return;
  const auto target = doneMc();
  // The turn towards doneMc's angle starts once per drag; kTurned keeps later moves from
  // restarting it.
  if (target && !dragged_->propTrue(kTurned) && target->hitTestObject(*dragged_)) {
    dragged_->setProp(kTurned, true);
    tween(dragged_, kMoveSeconds, {.rotation = target->rotation()});
  }
  place(*dragged_);
}

// The name must match under either rule. fingerInGap then looks at the pointer alone, so a piece
// that merely overlaps the gap is refused; boundsOverlap looks at the piece and ignores the
// pointer.
bool UphillPieceEvent::acceptsDrop(const rt::DisplayObject& piece) const {
  const auto g = gap();
  if (!g || piece.name() != rid_) return false;
  if (member_.accept == Accept::fingerInGap) {
    const rt::Stage* st = stage();
    return st && g->hitTestPoint(st->pointer());
  }
  return g->hitTestObject(piece);
}

void UphillPieceEvent::onDragEnd() {
  // Taken out of dragged_ before the drop is judged, so that after a miss ondown accepts the next
  // press at once, even during the flight home.
  const auto piece = std::move(dragged_);
  dragged_.reset();
  if (!piece) return;
  if (acceptsDrop(*piece)) {
    rightDrop(piece);
  } else {
    flyHome(piece);
  }
}

void UphillPieceEvent::stopTakingPresses() {
  for (const char* name : kPieces)
    if (auto p = getChildByName(name)) p->unlisten(rt::ev::kMouseDown, this, &UphillPieceEvent::ondown);
}

void UphillPieceEvent::rightDrop(const rt::DisplayObjectPtr& piece) {
  accepted_ = true;
  stopTakingPresses();
  rt::TweenProps ends{.scale = kFlightScale, .alpha = 0};
  if (const rt::DisplayObjectContainer* parent = piece->parent()) {
    const rt::Point from = piece->getBounds(parent).center();
    const rt::Point to = gap()->getBounds(parent).center();
    // Relative ends need only the distance between the centres: gap at 400 and piece at 340 give a
    // move of 60, wherever the piece's origin lies.
    ends.x = rt::TweenEnd::by(to.x - from.x);
    ends.y = rt::TweenEnd::by(to.y - from.y);
  }
  tween(piece, kMoveSeconds, ends, [this] { flownIn(); });
  // Shown as the flight starts, so the filled gap is already there while the piece fades over it.
  doneMc()->setVisible(true);
  chimeAndRead(piece);
}

void UphillPieceEvent::flyHome(const rt::DisplayObjectPtr& piece) {
  piece->setProp(kTurned, false);
  tween(piece, kMoveSeconds, {.x = piece->propNumber(kPx), .y = piece->propNumber(kPy), .rotation = 0});
}

// Runs at the end of the flight. The gap must be on its animation frame before `mov` is looked up.
void UphillPieceEvent::flownIn() {
  for (const char* name : kPieces)
    if (auto p = getChildByName(name)) p->setVisible(false);
  if (auto xu = getChildByName("xu")) xu->setVisible(false);
  const auto g = gap();
  g->gotoAndStop(kAnimFrame);
  const auto anim = g->child<rt::MovieClip>("mov");
  if (!anim) {
    // Without its animation the gap would hold the road for good.
    log(name() + ": mv has no mov on frame " + std::to_string(kAnimFrame) + "; ending at once");
    g->setVisible(false);
    finish();
    return;
  }
  anim->listen(cue_event::kOver, selfOf(this),
               &UphillPieceEvent::animOver);
  listenedAnim_ = anim;
}

void UphillPieceEvent::animOver(rt::Event&) {
  // Unlistened first, so that a repeated "over" cannot call finish() again.
  if (auto anim = listenedAnim_.lock()) anim->unlisten(cue_event::kOver, this, &UphillPieceEvent::animOver);
  if (auto g = gap()) g->setVisible(false);
  finish();
}

}  // namespace game
