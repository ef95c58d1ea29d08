/*
 * Runs a matching puzzle of three steps. work() stores each piece's home and scale, picks the
 * shapes and opens step 1. A drag goes from ondown() to onDragEnd(); a right drop flies the piece
 * to the outline, then flightEnded() starts the bear's reaction and happyOver() opens the next
 * step or ends the event. iswing_ blocks new drags from a right drop until the next step opens,
 * and dragAim_ allows one drag at a time.
 */
#include "game/clips/puzzles/bear_shape_event.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/clips/worlds/cue_events.h"
#include "game/core/clip_self.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"
#include "runtime/platform/random.h"

namespace game {

namespace {

// 0 for a name without a shape digit.
int shapeOf(const rt::DisplayObject& piece) {
  // "t3" gives 3. The 0 for other names matches no frame, since frames count from 1, so such a
  // piece is never a right drop.
  const std::string& n = piece.name();
  return n.size() == 2 && n[1] >= '1' && n[1] <= '4' ? n[1] - '0' : 0;
}

}  // namespace

BearShapeEvent::Shapes BearShapeEvent::shapesFor(double random) {
  std::vector<int> all{1, 2, 3, 4};
  // Rounding gives the end entries half the share of the middle ones: below 1/6 shape 1 is left
  // out, below 1/2 shape 2, below 5/6 shape 3, else shape 4. For 0.4, k is floor(1.7) = 1 and {1,
  // 3, 4} remains.
  const int k = static_cast<int>(std::floor(3 * random + 0.5));
  all.erase(all.begin() + std::clamp(k, 0, 3));
  return {all[0], all[1], all[2]};
}

void BearShapeEvent::constructed() {
  stop();
  addFrameScript(1, [this] { setUp(); });
}

void BearShapeEvent::setUp() {
  if (auto b = bear()) b->stop();
  if (auto h = hmc()) {
    h->stop();
    h->setVisible(false);
  }
  if (auto t = tbox()) t->setVisible(false);
  iswing_ = false;
}

std::shared_ptr<rt::MovieClip> BearShapeEvent::bearPart(const char* name) const {
  const auto b = bear();
  return b ? b->child<rt::MovieClip>(name) : nullptr;
}

void BearShapeEvent::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  // Set before the checks, so a start that fails on a missing child also counts as the one start.
  started_ = true;
  const auto tray = tbox();
  if (!require(tray && hmc() && bear(), "tbox, hmc or mv")) return;
  tray->setVisible(true);
  const auto self = selfOf(this);
  for (const char* name : kPieces) {
    const auto piece = tray->getChildByName(name);
    if (!require(piece != nullptr, std::string("tbox.") + name)) continue;
    // Scale and home are stored before the scale drops to 0, because growPieces() and the way home
    // read them back later.
    piece->setProp(kScale, piece->scaleX());
    piece->setProp(kPx, piece->x());
    piece->setProp(kPy, piece->y());
    piece->setScale(0);
    piece->listen(rt::ev::kMouseDown, self, &BearShapeEvent::ondown);
  }
  growPieces(true);

  sarr_ = shapesFor(runtime()->get<rt::Random>().next());
  step_ = 1;
  showShape();
  bear()->gotoAndStop(1);
  if (const auto happy = bearPart("mv2")) {
    if (const auto face = happy->child<rt::MovieClip>("faceMc")) {
      for (const auto& part : face->children())
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part)) clip->play();
    }
  }
}

void BearShapeEvent::growPieces(bool toScale) {
  const auto tray = tbox();
  for (const char* name : kPieces) {
    const auto piece = tray->getChildByName(name);
    if (!piece) continue;
    // Growing aims at the stored scale, not at 1, so a piece placed at 0.8 comes back at 0.8.
    const double s = toScale ? piece->propNumber(kScale, 1) : 0;
    tween(piece, kMoveSeconds, {.scaleX = s, .scaleY = s});
  }
}

void BearShapeEvent::showShape() {
  const auto h = hmc();
  h->setVisible(true);
  // step_ counts from 1 and the array from 0. The frame shown is also the shape number that
  // isRightDrop() compares with the piece.
  h->gotoAndStop(sarr_[step_ - 1]);
  // Each shape's outline comes in empty.
  if (auto con = h->child<rt::MovieClip>("con")) con->gotoAndStop(1);
}

void BearShapeEvent::ondown(rt::Event& e) {
  const auto tray = tbox();
  rt::Stage* st = stage();
  if (iswing_ || dragAim_ || !tray || !st) return;
  auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
  if (!target || target->parent() != tray.get()) return;
  const auto piece = target->shared_from_this();
  // Caught on its way home, the piece stays under the finger.
  tweens().killTweensOf(piece, {rt::TweenProp::X, rt::TweenProp::Y});
  tray->raiseChild(piece.get());
  const rt::Point f = tray->mousePosition();
  // The piece sits half its height above the finger: with the mouse at y 300, a piece 120 high
  // goes to y 240.
  piece->setPosition(f.x, f.y - piece->height() / 2);
  dragAim_ = piece;
  st->startDrag(piece);
  followStage();
}

bool BearShapeEvent::isRightDrop(const rt::DisplayObject& piece) const {
  const auto h = hmc();
  return h && h->hitTestObject(piece) && shapeOf(piece) == h->currentFrame();
}

void BearShapeEvent::onDragEnd() {
  if (rt::Stage* st = stage()) st->stopDrag();
  // The drag is cleared before the drop is judged, so the piece counts as let go whichever way it
  // turns out.
  const auto piece = std::move(dragAim_);
  dragAim_.reset();
  if (!piece) return;
  if (isRightDrop(*piece)) {
    rightDrop(piece);
  } else {
    tween(piece, kMoveSeconds, {.x = piece->propNumber(kPx), .y = piece->propNumber(kPy)});
  }
}

void BearShapeEvent::rightDrop(const rt::DisplayObjectPtr& piece) {
  iswing_ = true;
  const auto h = hmc();
  if (auto con = h->child<rt::MovieClip>("con")) con->gotoAndStop(kConFilledFrame);
  rt::TweenProps ends{.scale = kFlightScale, .alpha = 0};
  if (const rt::DisplayObjectContainer* parent = piece->parent()) {
    const rt::Point from = piece->getBounds(parent).center();
    const rt::Point to = h->getBounds(parent).center();
    // The flight is a shift between the two centres, both measured in the parent's space, so
    // differing registration points don't matter: centres at x 100 and 340 move the piece by 240.
    ends.x = rt::TweenEnd::by(to.x - from.x);
    ends.y = rt::TweenEnd::by(to.y - from.y);
  }
  std::weak_ptr<rt::DisplayObject> weakPiece = piece;
  tween(piece, kMoveSeconds, ends, [this, weakPiece] {
    if (auto p = weakPiece.lock()) flightEnded(p);
  });
  chimeAndRead(piece);
}

void BearShapeEvent::flightEnded(const rt::DisplayObjectPtr& piece) {
  // The flight left the piece enlarged, transparent and over the outline. It is put back home
  // first, then shrinks with the others, so all four can be offered again in the next step.
  piece->setPosition(piece->propNumber(kPx), piece->propNumber(kPy));
  piece->setScale(1);
  piece->setAlpha(1);
  hmc()->setVisible(false);
  growPieces(false);
  if (auto reaction = bearPart("mv1")) reaction->gotoAndPlay(1);
  const auto happy = bearPart("mv2");
  pose("happy_keng");
  if (!happy) {
    // Without the happy bear nothing would open the next step.
    log(name() + ": mv has no mv2; going on at once");
    // happyOver() is called directly with an event made here; listenedHappy_ is empty at this
    // point, so it has nothing to unhook.
    rt::Event over(cue_event::kOver);
    happyOver(over);
    return;
  }
  happy->listen(cue_event::kOver, selfOf(this),
                &BearShapeEvent::happyOver);
  listenedHappy_ = happy;
  happy->gotoAndPlay(1);
}

void BearShapeEvent::happyOver(rt::Event&) {
  // Unhooked each round, because flightEnded() listens again after the next right drop.
  if (auto happy = listenedHappy_.lock()) happy->unlisten(cue_event::kOver, this, &BearShapeEvent::happyOver);
  listenedHappy_.reset();
  ++step_;
  if (step_ <= kSteps) {
    growPieces(true);
    showShape();
    pose("hold3");
    iswing_ = false;
    return;
  }
  // After the third shape step_ is 4 and lands here. iswing_ stays true, so no piece can be
  // dragged while the honey plays.
  tbox()->setVisible(false);
  bear()->gotoAndStop(kHoneyFrame);
  after(kDoneDelayMs, [this] { finish(); });
}

}  // namespace game
