/*
 * Sets up three puzzles of pairs whose endings are driven by signals from a movie clip. The tail
 * and the shell dance register waits for "jump", which moves the camera, and "over", which leads
 * to sende, before they start the clip. The squid instead plays its clip after each filled board
 * and goes on to played from there. Where the clip is absent, each takes a shorter way to the same
 * next step.
 */
#include "game/clips/puzzles/ocean_paired_puzzles.h"

#include "game/core/one_shot_wait.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";
constexpr const char kJump[] = "jump";

}  // namespace

TailPuzzle::TailPuzzle() {
  PuzzleOptions& o = options();
  o.popIn = PopInTarget::OwnScales;
  o.lift = Lift::HalfHeightLive;
  o.raise = false;
  o.approach = ApproachTurn::DistanceScale;
  o.snapRotation = SnapRotation::Unchanged;
  o.reaction = {};
  o.analyticsName = "海洋尾巴";
}

// Searches the parent's children, not the puzzle's own. Gives null when there is no parent, no
// child of that name, or the child is not a MovieClip.
std::shared_ptr<rt::MovieClip> TailPuzzle::tail() const {
  const rt::DisplayObjectContainer* layer = parent();
  return layer ? std::dynamic_pointer_cast<rt::MovieClip>(layer->getChildByName(kTailName)) : nullptr;
}

// The rabbit is hidden whenever a board is shown and comes back only in closing, on either of its
// ways to sende.
void TailPuzzle::showbox() {
  if (rabbit) rabbit->setVisible(false);
  PairedShapePuzzle::showbox();
}

void TailPuzzle::closing() {
  if (RoadWorld* w = world()) {
    w->setCamera(0.9);
    w->moveCamera(0, -300, 1);
  }
  // Hides the whole puzzle with its boards. The tail still shows because it is a sibling in the
  // parent layer and not a child.
  setVisible(false);
  pose({"walk2"});
  const auto mv = tail();
  if (!mv) {
    // Without its animation the event still has to end.
    log(name() + ": no tail animation \"mv\" in its layer");
    if (rabbit) rabbit->setVisible(true);
    sende();
    return;
  }
  waitFor(*mv, kJump, owner(), [this] {
    if (RoadWorld* w = world()) w->moveCamera(-300, -1000, 1);
  });
  waitFor(*mv, kOver, owner(), [this] {
    if (rabbit) rabbit->setVisible(true);
    sende();
  });
  mv->setVisible(true);
  mv->gotoAndPlay(2);
}

ShellDancePuzzle::ShellDancePuzzle() {
  PuzzleOptions& o = options();
  o.popIn = PopInTarget::One;
  o.lift = Lift::HalfHeightLive;
  o.raise = false;
  o.approach = ApproachTurn::ToZero;
  o.snapRotation = SnapRotation::Zero;
  o.reaction = {};
  o.analyticsName = "海洋贝壳跳舞";
}

void ShellDancePuzzle::setUp() {
  PairedShapePuzzle::setUp();
  if (auto mv = child<rt::MovieClip>("mv")) mv->stop();
}

void ShellDancePuzzle::closing() {
  pose({"dance1"});
  if (rabbit) rabbit->setVisible(true);
  if (auto b = board(1)) b->setVisible(false);
  const auto mv = child<rt::MovieClip>("mv");
  if (!mv) {
    log(name() + " has no mv");
    after(kEndDelayMs, [this] { sende(); });
    return;
  }
  waitFor(*mv, kJump, owner(), [this] {
    if (RoadWorld* w = world()) w->moveCamera(-300, -1000);
  });
  // After the clip's "over" the rabbit changes pose and holds it for kEndDelayMs (2000 ms) before
  // the event ends.
  waitFor(*mv, kOver, owner(), [this] {
    if (auto m = child<rt::MovieClip>("mv")) m->gotoAndStop(1);
    if (rabbit) rabbit->setVisible(true);
    pose({"happy8"});
    after(kEndDelayMs, [this] { sende(); });
  });
  mv->setVisible(true);
  mv->play();
}

SquidPuzzle::SquidPuzzle() {
  PuzzleOptions& o = options();
  o.popIn = PopInTarget::OwnScales;
  o.lift = Lift::HalfPartHeightAtPress;
  o.liftByDpi = true;
  o.raise = false;
  o.approach = ApproachTurn::ToZero;
  o.snapRotation = SnapRotation::Zero;
  o.boxEnd = BoxEnd::MemberHandles;
  o.reaction = {};
  o.analyticsName = "海洋乌贼";
}

void SquidPuzzle::setUp() {
  PairedShapePuzzle::setUp();
  if (auto mv = child<rt::MovieClip>("mv")) mv->stop();
}

// Runs for every board, but the scale is set only for the first; boardFilled sets it again before
// each segment.
void SquidPuzzle::showbox() {
  if (bid() == 1)
    if (auto mv = child<rt::MovieClip>("mv")) mv->setScale(1);
  PairedShapePuzzle::showbox();
}

// Takes the place of the usual board end, so it has to call played itself, on both paths, or the
// puzzle would stop here.
void SquidPuzzle::boardFilled() {
  // The last snap flight is not seen: the squid takes over at once.
  if (nowbox()) nowbox()->setVisible(false);
  const auto mv = child<rt::MovieClip>("mv");
  if (!mv) {
    log(name() + " has no mv");
    after(kBoxEndDelayMs, [this] { played(); });
    return;
  }
  waitFor(*mv, kOver, owner(), [this] {
    // Stopping at "over" leaves the clip at the end of this segment, and the play() after the next
    // board goes on from there.
    if (auto m = child<rt::MovieClip>("mv")) m->stop();
    after(kBoxEndDelayMs, [this] { played(); });
  });
  mv->setScale(1);
  mv->play();
}

void SquidPuzzle::betweenBoxes() {
  showbox();
  after(1000, [this] {
    rt::Event e(kManualScene, true);
    dispatchEvent(e);
  });
}

void SquidPuzzle::closing() {
  pose({"happy2"});
  if (rabbit) rabbit->setVisible(true);
  after(1000, [this] { sende(); });
}

}  // namespace game
