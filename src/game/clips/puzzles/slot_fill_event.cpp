/*
 * Lets pieces be dragged from a tray into slots and closes the event when enough have landed.
 * init() hides everything and notes each piece's home, and work() shows the tray and arms the
 * pieces. A press starts the stage's drag; the release either hands the piece to place() or sends
 * it home. Each placed piece is counted when its flight ends, and the count that equals
 * piecesToClose starts closing(), which leads to sende() by the animation's end event or by a
 * timer.
 */
#include "game/clips/puzzles/slot_fill_event.h"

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

// A container's children have a touch switch of their own, so both are set.
void setTouchable(rt::DisplayObject& obj, bool touchable) {
  obj.setMouseEnabled(touchable);
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&obj)) c->setMouseChildren(touchable);
}

}  // namespace

SlotFillEvent::~SlotFillEvent() { stopFollowing(); }

void SlotFillEvent::constructed() {
  stop();
  addFrameScript(1, [this] { init(); });
}

std::shared_ptr<rt::DisplayObjectContainer> SlotFillEvent::target(int n) const {
  const auto box = mbox();
  return box ? box->child<rt::DisplayObjectContainer>("m" + std::to_string(n)) : nullptr;
}

void SlotFillEvent::init() {
  if (auto tray = sbox()) {
    tray->setVisible(false);
    for (const auto& piece : tray->children()) {
      piece->setVisible(false);
      // The home is noted before any drag can move the piece; stageUp() reads it back to fly a
      // missed piece home.
      piece->setProp(kPx, piece->x());
      piece->setProp(kPy, piece->y());
    }
  }
  for (int n = 1; n <= member_.targets; ++n) {
    const auto t = target(n);
    if (!t) {
      log(name() + " has no target m" + std::to_string(n));
      continue;
    }
    for (const char* part : {"circle", "kk1", "kk2"})
      if (auto o = t->getChildByName(part)) o->setVisible(false);
  }
  if (auto anim = doneMov()) {
    anim->stop();
    anim->setVisible(false);
  }
}

void SlotFillEvent::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  // Set before the tray is looked for, so a start that finds no tray still uses up the one start.
  started_ = true;
  const auto tray = sbox();
  if (!tray) {
    log(name() + " has no sbox");
    return;
  }
  tray->setVisible(true);
  for (const auto& piece : tray->children()) {
    piece->setVisible(true);
    if (member_.popIn) {
      // The pop-in ends at scale 1, whatever scale the piece was drawn with.
      piece->setScale(0);
      tween(piece, kMoveSeconds, {.scale = 1});
    }
    arm(piece);
  }
  kcount_ = 0;
  for (int n = 1; n <= member_.targets; ++n)
    if (const auto t = target(n))
      if (auto marker = t->getChildByName("circle")) marker->setVisible(true);
}

// The second and third characters of the piece's name choose the slot: "p12" belongs in kk2 of
// target m1. Each number is thus a single character, anything after the third is ignored, and a
// shorter name has no slot.
rt::DisplayObjectPtr SlotFillEvent::slotFor(const rt::DisplayObject& piece) const {
  const std::string& n = piece.name();
  if (n.size() < 3) return nullptr;
  const auto t = mbox() ? mbox()->child<rt::DisplayObjectContainer>(std::string("m") + n[1]) : nullptr;
  return t ? t->getChildByName(std::string("kk") + n[2]) : nullptr;
}

void SlotFillEvent::arm(const rt::DisplayObjectPtr& piece) {
  // The piece owns this listener, so it holds both clips weakly; a strong pointer to the piece
  // would keep it alive through its own listener. The listener key is what lets disarm() remove
  // the lambda.
  std::weak_ptr<rt::DisplayObject> weakSelf = weak_from_this();
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  piece->addEventListener(rt::ev::kMouseDown, rt::ListenerKey::of(this, &SlotFillEvent::ondown),
                          [weakSelf, weakPiece](rt::Event&) {
                            const auto self = std::static_pointer_cast<SlotFillEvent>(weakSelf.lock());
                            const auto p = weakPiece.lock();
                            if (self && p) self->ondown(p);
                          });
  setTouchable(*piece, true);
}

void SlotFillEvent::disarm(rt::DisplayObject& piece) {
  piece.removeEventListener(rt::ev::kMouseDown, rt::ListenerKey::of(this, &SlotFillEvent::ondown));
  setTouchable(piece, false);
}

void SlotFillEvent::ondown(const rt::DisplayObjectPtr& piece) {
  rt::Stage* st = stage();
  rt::DisplayObjectContainer* tray = piece->parent();
  // A second press is ignored while a drag runs, since dragged_ has room for one piece.
  if (dragging_ || !st || !tray) return;
  // A piece caught on its flight home stays under the finger.
  tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y});
  dragged_ = piece;
  dragging_ = true;
  if (member_.raiseOnPress) tray->raiseChild(piece.get());
  const rt::Point p = tray->mousePosition();
  // The piece sits above the finger, in tray coordinates: with the finger at y 300, a height of 80
  // and an extra lift of 10, its y becomes 300 - (40 + 10) = 250.
  piece->setPosition(p.x, p.y - (piece->height() / 2 + member_.extraLift));
  st->startDrag(piece);
  dragStage_ = std::static_pointer_cast<rt::Stage>(st->weak_from_this().lock());
  st->listen(rt::ev::kMouseUp, selfOf(this), &SlotFillEvent::stageUp);
}

// Serves both the release and the destructor, and may be called with no drag running. dragged_ is
// left set, because stageUp() still needs the piece afterwards.
void SlotFillEvent::stopFollowing() {
  dragging_ = false;
  if (auto s = dragStage_.lock()) {
    s->unlisten(rt::ev::kMouseUp, this, &SlotFillEvent::stageUp);
    s->stopDrag();
  }
  dragStage_.reset();
}

void SlotFillEvent::stageUp(rt::Event&) {
  // Read first, because stopFollowing() clears the flag.
  const bool wasDragging = dragging_;
  stopFollowing();
  if (!wasDragging || !dragged_) return;
  const auto piece = dragged_;
  // Hidden slots keep their bounds: the drop is tested before the slot shows.
  if (const auto slot = slotFor(*piece); slot && slot->hitTestObject(*piece)) {
    place(piece, slot);
  } else {
    tween(piece, kMoveSeconds, {.x = piece->propNumber(kPx), .y = piece->propNumber(kPy)});
  }
}

void SlotFillEvent::place(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr& slot) {
  rt::TweenProps ends{.scale = kFadeScale, .alpha = 0};
  if (const rt::DisplayObjectContainer* tray = piece->parent()) {
    if (member_.flight == Flight::FromSlotOrigin) {
      // The piece jumps to the slot's origin and then shrinks and fades there, as ends gets no x
      // or y.
      const rt::Point at = slot->localTo(*tray, {0, 0});
      piece->setPosition(at.x, at.y);
    } else {
      // The move is the distance between the two centres, added to the piece's position, since its
      // origin need not be its centre. With the piece at x 100, its centre at 120 and the slot's
      // centre at 300, ends.x is 280.
      const rt::Point from = piece->getBounds(tray).center();
      const rt::Point to = slot->getBounds(tray).center();
      ends.x = piece->x() + to.x - from.x;
      ends.y = piece->y() + to.y - from.y;
    }
  }
  // Disarmed before the flight, so that a placed piece cannot be pressed again and counted twice.
  disarm(*piece);
  slot->setVisible(true);
  voice::playChime();
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  tweens().delayedCall(
      kReadDelaySeconds,
      [weakPiece, owner = std::weak_ptr<const void>(weak_from_this())] {
        if (auto p = weakPiece.lock()) voice::readPiece(*p, owner);
      },
      {}, weak_from_this());
  tween(piece, member_.flightSeconds, ends, [this] { counted(); });
}

void SlotFillEvent::counted() {
  ++kcount_;
  // The equality holds for one count, so pieces landing later do not match it again.
  if (kcount_ == member_.piecesToClose) closing();
}

void SlotFillEvent::closing() {
  // Acts on the first start only.
  if (++closings_ > 1) return;
  if (member_.hideTargetsAtClosing)
    if (auto box = mbox()) box->setVisible(false);
  if (const auto anim = doneMov()) {
    anim->setVisible(true);
    anim->gotoAndPlay(1);
    // With no delay set, the animation's own end event finishes the event; otherwise the timer
    // below does.
    if (member_.doneDelayMs == 0)
      anim->listen(cue_event::kOver, selfOf(this),
                   &SlotFillEvent::closingOver);
  } else {
    log(name() + " has no doneMov");
  }
  if (rabbit) {
    // Without a closing pose the rabbit is hidden while the animation plays; closingOver() shows
    // it again.
    if (!member_.closingPose) {
      rabbit->setVisible(false);
    } else if (rabbit->hasLabel(*member_.closingPose)) {
      rabbit->gotoAndStop(*member_.closingPose);
    } else {
      log(name() + ": the rabbit has no label " + *member_.closingPose);
    }
  }
  if (member_.doneDelayMs > 0) {
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    tid_ = runtimeRef().get<rt::Timers>().setTimeout(
        member_.doneDelayMs,
        [weak] {
          if (const auto self = std::static_pointer_cast<SlotFillEvent>(weak.lock())) self->sende();
        },
        weak);
  }
}

void SlotFillEvent::closingOver(rt::Event&) {
  // Unlistened first, so a repeat of the end event does not come back here.
  if (auto anim = doneMov()) anim->unlisten(cue_event::kOver, this, &SlotFillEvent::closingOver);
  if (rabbit) rabbit->setVisible(true);
  sende();
}

}  // namespace game
