/*
 * Runs a drag puzzle in which pieces and outlines are matched by a code in their names. showbox
 * gives each piece the outlines it may fill; a press copies that list, dragging turns the piece to
 * the outline under the finger, and a right drop restarts the timer that leads to check. check
 * plays the board's hat part and then calls played. opening moves the rabbit into the puzzle, and
 * closing puts it back before sende.
 */
#include "game/clips/puzzles/magic_hat_puzzle.h"

#include <iterator>

#include "game/clips/puzzles/shape_outline.h"
#include "game/controller/gdt_controller.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/stage.h"
#include "runtime/time/timers.h"

namespace game {

MagicHatPuzzle::MagicHatPuzzle() : ShapeAssemblyPuzzle(PuzzleOptions::paired()) {
  PuzzleOptions& o = options();
  o.openingDelayMs = kOpeningDelayMs;
  o.popIn = PopInTarget::OwnScales;
  o.lift = Lift::HalfHeightLive;
  o.raise = false;
  o.homeRestoresScales = true;
  // Every right drop restarts the board's check itself (afterSnap).
  o.boxEnd = BoxEnd::MemberHandles;
  o.reaction = {};
  o.analyticsName = "完成魔法帽";
}

// A piece "a12" and an outline "h12" both give "12", and so does "b12x". A name such as "h1" gives
// "", which showbox never matches to an outline.
std::string MagicHatPuzzle::codeOf(const std::string& name) {
  return name.size() < 3 ? std::string() : name.substr(1, 2);
}

void MagicHatPuzzle::showTrunk(int frame) {
  if (auto xiang = child<rt::MovieClip>("xiang")) {
    xiang->gotoAndStop(frame);
  } else {
    log(name() + " has no xiang");
  }
}

void MagicHatPuzzle::setUp() {
  ShapeAssemblyPuzzle::setUp();
  if (auto xiang = child<rt::MovieClip>("xiang")) xiang->stop();
}

void MagicHatPuzzle::opening() {
  showTrunk(2);
  SoundPlayControl::playSoundMethod("warn", "qm7");
  takeRabbit();
}

// Parent, child index and position are recorded before addChild, which gives the rabbit a new
// parent. Its origin is taken to screen coordinates and back into the puzzle's own, so it does not
// jump when the two containers have different offsets or scales.
void MagicHatPuzzle::takeRabbit() {
  if (!rabbit) return;
  rt::DisplayObjectContainer* from = rabbit->parent();
  if (!from) {
    log(name() + ": the rabbit is not on the scene");
    return;
  }
  rabbitParent_ = std::static_pointer_cast<rt::DisplayObjectContainer>(from->shared_from_this());
  index_ = from->getChildIndex(rabbit.get());
  px_ = rabbit->x();
  py_ = rabbit->y();
  const rt::Point onScreen = rabbit->localToGlobal({0, 0});
  addChild(rabbit);
  const rt::Point here = globalToLocal(onScreen);
  rabbit->setPosition(here.x, here.y);
}

// The weak pointer is cleared even when nothing can be restored, so a second call does nothing. If
// the old layer is gone, the rabbit stays where it is.
void MagicHatPuzzle::giveRabbitBack() {
  const auto to = rabbitParent_.lock();
  rabbitParent_.reset();
  if (!rabbit || !to) return;
  to->addChildAt(rabbit, index_);
  rabbit->setPosition(px_, py_);
}

void MagicHatPuzzle::showbox() {
  const auto box = openBoard();
  if (!box) return;
  // Counts pairs, so the board must hold as many pieces as outlines: 12 children give a total of
  // 6.
  const int total = box->numChildren() / 2;
  std::vector<rt::DisplayObjectPtr> outlines;
  for (const auto& c : box->children())
    if (isOutline(*c)) outlines.push_back(c);
  // A copy: nothing is added or moved while the board is set out, but the
  // list stays valid whatever a piece's set-up does.
  const auto children = box->children();
  for (const auto& c : children) {
    if (isOutline(*c)) {
      ShapeOutline::showFrame(*c, ShapeOutline::kEmptyFrame);
      ShapeOutline::setDone(*c, false);
      continue;
    }
    // The scales are stored before popIn receives the piece, while they are still the ones it was
    // placed with.
    c->setProp(kSa, c->scaleX());
    c->setProp(kSb, c->scaleY());
    std::vector<rt::DisplayObjectPtr> aims;
    const std::string code = codeOf(c->name());
    if (!code.empty())
      std::copy_if(outlines.begin(), outlines.end(), std::back_inserter(aims),
                   [&](const rt::DisplayObjectPtr& o) { return codeOf(o->name()) == code; });
    popIn(c, std::move(aims));
  }
  startBoard(total);
}

void MagicHatPuzzle::pressed(BoardPiece& piece) { nowaims_ = piece.aims; }

// Turns the piece to the first free outline under the finger. piece.rotated remembers that
// outline, so further moves over it do not restart the tween. Leaving it changes nothing; the
// piece keeps its turn until another free outline is reached.
void MagicHatPuzzle::approach(BoardPiece& piece) {
  const rt::Stage* st = stage();
  if (!st) return;
  // The finger, not the piece, has to be over the outline.
  const rt::Point finger = st->pointer();
  for (const auto& candidate : nowaims_) {
    if (ShapeOutline::isDone(*candidate) || !candidate->hitTestPoint(finger)) continue;
    if (candidate == piece.rotated) return;
    piece.rotated = candidate;
    tween(piece.clip, kMoveSeconds, {.scaleX = 1, .scaleY = 1, .rotation = candidate->rotation()});
    return;
  }
}

// Unlike approach, this tests the piece itself and not the finger. Filled outlines are skipped, so
// two pieces with the same code can go into their two outlines in either order.
rt::DisplayObjectPtr MagicHatPuzzle::matchingOutline(const BoardPiece& piece) {
  for (const auto& outline : piece.aims)
    if (!ShapeOutline::isDone(*outline) && overlaps(*outline, *piece.clip)) return outline;
  return nullptr;
}

rt::DisplayObjectPtr MagicHatPuzzle::ownOutline(const BoardPiece& piece) {
  return piece.aims.empty() ? nullptr : piece.aims.front();
}

// Each right drop cancels the pending check, so check runs kBoxEndDelayMs after the last drop and
// not once per drop.
void MagicHatPuzzle::afterSnap(const rt::DisplayObjectPtr&, const rt::DisplayObjectPtr&) {
  if (checkTimer_) runtime()->get<rt::Timers>().clear(checkTimer_);
  checkTimer_ = after(kBoxEndDelayMs, [this] {
    // Cleared first, so a later drop does not try to cancel a timer that has already fired.
    checkTimer_ = 0;
    check();
  });
}

void MagicHatPuzzle::check() {
  if (count() < total()) return;
  if (nowbox()) nowbox()->setVisible(false);
  // Board numbers start at 1 and the table at 0: board 2 takes kHatParts[1], which plays from
  // frame 129 and waits 1000 ms. A board beyond the table goes straight to played.
  const int step = bid() - 1;
  if (step < 0 || step >= static_cast<int>(std::size(kHatParts))) {
    log(name() + " has no hat part after box" + std::to_string(bid()));
    played();
    return;
  }
  const HatPart part = kHatParts[step];
  // Only the first part sets the pose; later parts jump within the maoMov it brought in.
  if (step == 0) pose({"mao"});
  if (const auto mao = rabbit ? rabbit->child<rt::MovieClip>("maoMov") : nullptr) {
    mao->gotoAndPlay(part.maoFrame);
  } else {
    log(name() + ": the rabbit has no maoMov");
  }
  after(part.playedAfterMs, [this] { played(); });
}

void MagicHatPuzzle::closing() {
  showTrunk(1);
  giveRabbitBack();
  GDTController::getInstance().showInterstitial();
  sende();
}

}  // namespace game
