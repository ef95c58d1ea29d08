// The drag of one piece: press, move, release, and the snap or the flight home.
#include <algorithm>
#include <cmath>

#include "game/clips/puzzles/piece_voice.h"
#include "game/clips/puzzles/shape_assembly_puzzle.h"
#include "game/clips/puzzles/shape_outline.h"
#include "game/core/clip_self.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"
#include "runtime/platform/device.h"

namespace game {

namespace {

std::shared_ptr<ShapeAssemblyPuzzle> self(ShapeAssemblyPuzzle* p) {
  return selfOf(p);
}

double distance(rt::Point a, rt::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The resting place comes from stored props, not from the current position, which may be in
// mid-flight.
rt::Point home(const rt::DisplayObject& piece) {
  return {piece.propNumber(ShapeAssemblyPuzzle::kPx), piece.propNumber(ShapeAssemblyPuzzle::kPy)};
}

// The outline's origin in the units of the piece's parent.
rt::Point originFor(const rt::DisplayObject& outline, const rt::DisplayObject& piece) {
  // Without a parent there is no space to convert into, so the outline's own coordinates are used.
  if (!piece.parent()) return {outline.x(), outline.y()};
  return outline.localTo(*piece.parent(), {0, 0});
}

void setTouchable(rt::DisplayObject& obj, bool touchable) {
  obj.setMouseEnabled(touchable);
  // A piece made of parts is switched together with its children.
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&obj)) c->setMouseChildren(touchable);
}

}  // namespace

// arm() and disarm() must use the same key, since the listener is removed by key and not by its
// lambda.
rt::ListenerKey ShapeAssemblyPuzzle::pressKey() const {
  return rt::ListenerKey::of(this, &ShapeAssemblyPuzzle::ondown);
}

void ShapeAssemblyPuzzle::arm(const rt::DisplayObjectPtr& piece) {
  std::weak_ptr<rt::DisplayObject> weakSelf = weak_from_this();
  // The piece holds this listener, so a strong pointer to itself in the lambda would keep it alive
  // for good.
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  piece->addEventListener(rt::ev::kMouseDown, pressKey(), [weakSelf, weakPiece](rt::Event&) {
    const auto puzzle = std::static_pointer_cast<ShapeAssemblyPuzzle>(weakSelf.lock());
    const auto p = weakPiece.lock();
    if (puzzle && p) puzzle->ondown(p);
  });
  setTouchable(*piece, true);
}

void ShapeAssemblyPuzzle::disarm(rt::DisplayObject& piece) {
  piece.removeEventListener(rt::ev::kMouseDown, pressKey());
  setTouchable(piece, false);
}

ShapeAssemblyPuzzle::BoardPiece* ShapeAssemblyPuzzle::find(const rt::DisplayObject* piece) {
  const auto it =
      std::find_if(pieces_.begin(), pieces_.end(), [&](const BoardPiece& p) { return p.clip.get() == piece; });
  // The pointer leads into pieces_, so it must not be kept across a change to that list.
  return it == pieces_.end() ? nullptr : &*it;
}

void ShapeAssemblyPuzzle::ondown(const rt::DisplayObjectPtr& piece) {
  // One drag at a time: a press on a second piece is ignored until the first is released.
  if (dragging_) return;
  BoardPiece* record = find(piece.get());
  rt::Stage* st = stage();
  if (!record || !st || !piece->parent()) return;

  // A piece caught on its flight home stays under the finger.
  if (options_.approach == ApproachTurn::DistanceScale) {
    // Scale tweens are stopped too, because scaleByDistance() sets the scale at every move and the
    // two would compete.
    tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y, rt::TweenProp::ScaleX, rt::TweenProp::ScaleY});
  } else {
    tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y});
  }
  // The hook runs before the first follow(), so a subclass can find the piece's outline before any
  // move asks for it.
  pressed(*record);
  measureLiftAtPress(*record);
  if (options_.approach == ApproachTurn::DistanceScale) {
    const auto outline = ownOutline(*record);
    // D is measured from the resting place, so catching the piece in mid-flight does not change
    // its scale range. Zero switches the scaling off.
    record->homeDistance = outline ? distance(home(*piece), originFor(*outline, *piece)) : 0;
  }
  // Needs the lift measured above, or the piece would hang by the height of an earlier press.
  follow(*record);
  if (options_.raise) piece->parent()->raiseChild(piece.get());

  dragAim_ = piece;
  dragging_ = true;
  // The stage is remembered so that stopFollowing() removes the listeners from the same stage,
  // even if the puzzle has left it by then.
  dragStage_ = st->weak_from_this();
  st->listen(rt::ev::kMouseMove, self(this), &ShapeAssemblyPuzzle::stageMove);
  st->listen(rt::ev::kMouseUp, self(this), &ShapeAssemblyPuzzle::stageUp);
}

// Stores the full height in kHh; lift() halves it. The modes that break out at the end need
// nothing from the press: one has no lift, one measures live and one was measured when the board
// was shown.
void ShapeAssemblyPuzzle::measureLiftAtPress(const BoardPiece& record) {
  rt::DisplayObject& piece = *record.clip;
  switch (options_.lift) {
    case Lift::HalfHeightAtPress:
      piece.setProp(kHh, piece.height());
      break;
    case Lift::HalfPartHeightAtPress: {
      const auto* parts = dynamic_cast<const rt::DisplayObjectContainer*>(&piece);
      const bool several = parts && parts->numChildren() > 1;
      // Index 1 is the second child; a piece with one child or none uses its whole height.
      piece.setProp(kHh, several ? parts->getChildAt(1)->height() : piece.height());
      break;
    }
    case Lift::None:
    case Lift::HalfHeightLive:
    case Lift::HalfFirstPartHeight:
      break;
  }
}

// A stored height of 80 gives a lift of 40. With liftByDpi, a stage 1024 wide at 256 dpi adds 4,
// making 44.
double ShapeAssemblyPuzzle::lift(const BoardPiece& record) const {
  const rt::DisplayObject& piece = *record.clip;
  double h = 0;
  switch (options_.lift) {
    case Lift::None:
      break;
    case Lift::HalfHeightLive:
      h = piece.height() / 2;
      break;
    case Lift::HalfHeightAtPress:
    case Lift::HalfPartHeightAtPress:
    case Lift::HalfFirstPartHeight:
      h = piece.propNumber(kHh) / 2;
      break;
  }
  if (options_.liftByDpi && stage()) {
    const double dpi = runtimeRef().get<rt::Device>().dpi();
    // A device reporting zero dpi adds nothing, which also avoids a division by zero.
    if (dpi > 0) h += stage()->stageWidth() / dpi;
  }
  return h;
}

void ShapeAssemblyPuzzle::follow(const BoardPiece& record) {
  rt::DisplayObject& piece = *record.clip;
  if (!piece.parent()) return;
  // Read in the parent's space, the same one setPosition() works in, so a scaled or moved board
  // needs no conversion.
  const rt::Point p = piece.parent()->mousePosition();
  piece.setPosition(p.x, p.y - lift(record));
}

void ShapeAssemblyPuzzle::stageMove(rt::Event&) {
  BoardPiece* record = dragging_ ? find(dragAim_.get()) : nullptr;
  if (!record) return;
  // Moved first, so the approach tests below see the piece at its new place.
  follow(*record);
  switch (options_.approach) {
    case ApproachTurn::ToOutline:
    case ApproachTurn::ToZero:
      approach(*record);
      break;
    case ApproachTurn::DistanceScale:
      scaleByDistance(*record);
      break;
    case ApproachTurn::None:
      break;
  }
}

void ShapeAssemblyPuzzle::scaleByDistance(BoardPiece& record) {
  const auto outline = ownOutline(record);
  if (!outline || record.homeDistance <= 0) return;
  rt::DisplayObject& piece = *record.clip;
  const double d = distance({piece.x(), piece.y()}, originFor(*outline, piece));
  // At the resting place d equals D and the scale is 0.78; halfway it is 0.57 and on the outline
  // 0.36. There is no clamp: twice as far away gives 1.2.
  piece.setScale(0.36 + 0.42 * d / record.homeDistance);
}

void ShapeAssemblyPuzzle::turnTo(BoardPiece& record, const rt::DisplayObjectPtr& outline) {
  // Doubles as the mark that this drag has had its turn; approach() in PairedShapePuzzle tests it,
  // and flyHome() clears it.
  record.rotated = outline;
  const double to = options_.approach == ApproachTurn::ToZero ? 0 : outline->rotation();
  tween(record.clip, kMoveSeconds, {.rotation = to});
}

void ShapeAssemblyPuzzle::stopFollowing() {
  dragging_ = false;
  if (auto s = dragStage_.lock()) {
    s->unlisten(rt::ev::kMouseMove, this, &ShapeAssemblyPuzzle::stageMove);
    s->unlisten(rt::ev::kMouseUp, this, &ShapeAssemblyPuzzle::stageUp);
  }
  dragStage_.reset();
}

void ShapeAssemblyPuzzle::stageUp(rt::Event&) {
  // Read before stopFollowing(), which clears the flag.
  const bool wasDragging = dragging_;
  stopFollowing();
  BoardPiece* record = wasDragging ? find(dragAim_.get()) : nullptr;
  if (!record) return;
  // A null outline sends the piece home, whatever the reason the subclass had for refusing it.
  if (const auto outline = matchingOutline(*record)) {
    snap(*record, outline);
  } else {
    flyHome(*record);
  }
}

void ShapeAssemblyPuzzle::snap(BoardPiece& record, const rt::DisplayObjectPtr& outline) {
  const rt::DisplayObjectPtr piece = record.clip;
  // Disarmed before the tween starts, so the piece cannot be picked up again while it fades.
  disarm(*piece);
  // Marks the outline as taken, so matchingOutline() can refuse a later piece on it.
  ShapeOutline::setDone(*outline, true);
  ShapeOutline::showFrame(*outline, ShapeOutline::kFilledFrame);
  // A turn still running would carry the piece past the snap rotation.
  tweens().killTweensOf(piece, {rt::TweenProp::Rotation});
  // The rotation is set at once and before the bounds are measured, since turning the piece can
  // move the centre of its bounds.
  switch (options_.snapRotation) {
    case SnapRotation::Outline:
      piece->setRotation(outline->rotation());
      break;
    case SnapRotation::Zero:
      piece->setRotation(0);
      break;
    case SnapRotation::Unchanged:
      break;
  }
  if (const rt::DisplayObjectContainer* parent = piece->parent()) {
    const rt::Point from = piece->getBounds(parent).center();
    const rt::Point to = outline->getBounds(parent).center();
    // The centres are aligned, not the origins, which may differ between the two drawings. With
    // the piece's centre at (100, 50) and the outline's at (130, 40), the piece moves by (30,
    // -10).
    tween(piece, kMoveSeconds,
          {.x = piece->x() + to.x - from.x, .y = piece->y() + to.y - from.y, .scale = kSnapScale, .alpha = 0});
  }
  voice::playChime();
  std::weak_ptr<rt::DisplayObject> weakSelf = weak_from_this();
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  // The voice waits behind the chime; the weak pointers let the puzzle or piece go in the
  // meantime, and then nothing is read.
  tweens().delayedCall(
      kReadDelaySeconds,
      [weakSelf, weakPiece] {
        const auto puzzle = std::static_pointer_cast<ShapeAssemblyPuzzle>(weakSelf.lock());
        const auto p = weakPiece.lock();
        if (puzzle && p) puzzle->read(*p);
      },
      {}, owner());
  // Counted before boxEnd(), so the end-of-board step sees this drop included.
  ++count_;
  boxEnd();
  afterSnap(piece, outline);
}

void ShapeAssemblyPuzzle::flyHome(BoardPiece& record) {
  // Lets the next drag turn the piece again.
  record.rotated.reset();
  const rt::DisplayObject& piece = *record.clip;
  rt::TweenProps ends{
      .x = piece.propNumber(kPx), .y = piece.propNumber(kPy), .rotation = piece.propNumber(kInitRotation)};
  // Distance scaling changes the size during the drag, so the scales must be brought back with the
  // position; otherwise they are left out of the tween.
  if (options_.approach == ApproachTurn::DistanceScale || options_.homeRestoresScales) {
    ends.scaleX = record.homeScaleX;
    ends.scaleY = record.homeScaleY;
  }
  tween(record.clip, kMoveSeconds, ends);
}

}  // namespace game
