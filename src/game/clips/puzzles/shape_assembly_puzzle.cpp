/*
 * Carries a puzzle from board to board. work() runs the opening and then showbox(), where
 * openBoard() shows the board numbered bid_, popIn() records and arms each piece, and startBoard()
 * sets how many must be placed. boxEnd() compares count_ with total_ and leads to check(), which
 * poses the rabbit and calls played() to move on to the next board or the closing. openBoard() has
 * to come before popIn(), because it empties the piece records that popIn() fills.
 */
#include "game/clips/puzzles/shape_assembly_puzzle.h"

#include "game/clips/puzzles/piece_voice.h"
#include "game/log_app.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/stage.h"
#include "runtime/platform/random.h"
#include "runtime/time/timers.h"

namespace game {

// The stage is held weakly, so when it is already gone there is nothing to unlisten from.
ShapeAssemblyPuzzle::~ShapeAssemblyPuzzle() {
  if (auto s = dragStage_.lock()) {
    s->unlisten(rt::ev::kMouseMove, this, &ShapeAssemblyPuzzle::stageMove);
    s->unlisten(rt::ev::kMouseUp, this, &ShapeAssemblyPuzzle::stageUp);
  }
}

void ShapeAssemblyPuzzle::constructed() {
  // The boards are the steps; the clip's own timeline has none.
  stop();
  addFrameScript(1, [this] { setUp(); });
}

void ShapeAssemblyPuzzle::setUp() { hideBoards(); }

void ShapeAssemblyPuzzle::work() {
  if (started_) {
    log(name() + " was started twice; the second start is ignored");
    return;
  }
  started_ = true;
  bid_ = 1;
  opening();
  if (options_.openingDelayMs > 0) {
    tid_ = after(options_.openingDelayMs, [this] { showbox(); });
  } else {
    showbox();
  }
}

// Counting stops at the first gap: with box1, box2 and box4 the result is 2, and box4 is never
// reached by played().
int ShapeAssemblyPuzzle::boxCount() const {
  int n = 0;
  while (board(n + 1)) ++n;
  return n;
}

std::shared_ptr<rt::DisplayObjectContainer> ShapeAssemblyPuzzle::board(int n) const {
  return child<rt::DisplayObjectContainer>("box" + std::to_string(n));
}

void ShapeAssemblyPuzzle::hideBoards() {
  for (int n = 1; auto b = board(n); ++n) b->setVisible(false);
}

std::shared_ptr<rt::DisplayObjectContainer> ShapeAssemblyPuzzle::openBoard() {
  // The records belong to the board shown before; they go even when the next board turns out to be
  // missing.
  pieces_.clear();
  nowbox_ = board(bid_);
  if (!nowbox_) {
    log(name() + " has no board box" + std::to_string(bid_));
    return nullptr;
  }
  nowbox_->setVisible(true);
  return nowbox_;
}

void ShapeAssemblyPuzzle::popIn(const rt::DisplayObjectPtr& piece, std::vector<rt::DisplayObjectPtr> aims) {
  BoardPiece record;
  record.clip = piece;
  record.aims = std::move(aims);
  // The home scales have to be read before the piece is set to scale 0 below. For a piece at 0.8
  // by 0.6, OwnScaleX pops in to 0.8 by 0.8, OwnScales to 0.8 by 0.6, and One to 1 by 1.
  record.homeScaleX = piece->scaleX();
  record.homeScaleY = piece->scaleY();
  double toX = 1;
  double toY = 1;
  switch (options_.popIn) {
    case PopInTarget::OwnScaleX:
      toX = toY = record.homeScaleX;
      break;
    case PopInTarget::OwnScales:
      toX = record.homeScaleX;
      toY = record.homeScaleY;
      break;
    case PopInTarget::One:
      break;
  }
  piece->setScaleX(0);
  piece->setScaleY(0);
  tween(piece, kMoveSeconds, {.scaleX = toX, .scaleY = toY});
  piece->setProp(kInitRotation, piece->rotation());
  piece->setProp(kPx, piece->x());
  piece->setProp(kPy, piece->y());
  if (options_.lift == Lift::HalfFirstPartHeight) {
    const auto* parts = dynamic_cast<const rt::DisplayObjectContainer*>(piece.get());
    const bool hasPart = parts && parts->numChildren() > 0;
    // This is the full height of the first child, or 0 for a piece that is no container or has no
    // children.
    piece->setProp(kHh, hasPart ? parts->getChildAt(0)->height() : 0.0);
  }
  arm(piece);
  pieces_.push_back(std::move(record));
}

void ShapeAssemblyPuzzle::startBoard(int total) {
  total_ = total;
  count_ = 0;
  if (total_ <= 0) log(name() + ": board box" + std::to_string(bid_) + " has nothing to place");
}

void ShapeAssemblyPuzzle::boxEnd() {
  // With a total of 0 the board counts as filled at once.
  const bool filled = count_ >= total_;
  // Left-over pieces (a count target below the pieces) stay where they are.
  if (filled)
    for (BoardPiece& p : pieces_) disarm(*p.clip);
  switch (options_.boxEnd) {
    case BoxEnd::CheckAfterLastDrop:
      if (filled) tid_ = after(kBoxEndDelayMs, [this] { check(); });
      break;
    case BoxEnd::CheckAfterEveryDrop:
      // Here check() follows a second after this call even while count_ is below total_, so an
      // unfilled board can be judged too.
      tid_ = after(kBoxEndDelayMs, [this] { check(); });
      break;
    case BoxEnd::MemberHandles:
      if (filled) boardFilled();
      break;
  }
}

// played() follows in the same call, without waiting for the reaction to finish playing.
void ShapeAssemblyPuzzle::check() {
  pose(options_.reaction);
  played();
}

void ShapeAssemblyPuzzle::played() {
  // With three boards, bid_ goes from 3 to 4 after the last one; 4 is above boxCount(), so the
  // closing runs and bid_ stays at 4.
  ++bid_;
  if (bid_ <= boxCount()) {
    betweenBoxes();
  } else {
    closing();
  }
}

void ShapeAssemblyPuzzle::read(const rt::DisplayObject& piece) { voice::readPiece(piece, owner()); }

void ShapeAssemblyPuzzle::pose(const RabbitPose& p) {
  if (!rabbit || p.label.empty()) return;
  EventClip::pose(p.label);
  // The part is looked up only when the rabbit has the label.
  if (p.part.empty() || !rabbit->hasLabel(p.label)) return;
  if (auto part = rabbit->child<rt::MovieClip>(p.part)) {
    part->gotoAndPlay(p.partFrame);
  } else {
    log(name() + ": the rabbit's " + p.label + " has no part " + p.part);
  }
}

std::string ShapeAssemblyPuzzle::happyLabel() {
  // The cast cuts off the fraction: a draw of 0.3 gives 2.6 and so 2, a draw of 0.7 gives 3.4 and
  // so 3. The draw must stay below 1, or the label would be "happy4".
  const int n = static_cast<int>(2 + 2 * runtimeRef().get<rt::Random>().next());
  return "happy" + std::to_string(n);
}

bool ShapeAssemblyPuzzle::overlaps(const rt::DisplayObject& a, const rt::DisplayObject& b) {
  return a.hitTestObject(b);
}

}  // namespace game
