#include "game/clips/puzzles/island_kind_puzzles.h"

#include "game/clips/puzzles/ocean_cue_wait.h"
#include "game/clips/puzzles/puzzle_box.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/cue_events.h"

namespace game {

namespace {

void stopAndHide(const std::shared_ptr<rt::MovieClip>& mc) {
  if (!mc) return;
  mc->stop();
  mc->setVisible(false);
}

void showRabbit(const std::shared_ptr<rt::MovieClip>& rabbit) {
  if (rabbit) rabbit->setVisible(true);
}

}  // namespace

StepsPuzzle::StepsPuzzle() {
  options().countTarget = CountTarget::Outlines;
  options().analyticsName = "完成恐龙岛-台阶";
}

void StepsPuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>(kDoneMov));
}

// From here on the animation's drawing is the rabbit.
void StepsPuzzle::opening() {
  if (auto mov = child<rt::MovieClip>(kDoneMov)) {
    mov->gotoAndStop(1);
    mov->setVisible(true);
  } else {
    log(name() + " has no doneMov");
  }
  if (rabbit) rabbit->setVisible(false);
}

// Only the filled outlines stay, as a step; the rabbit cheers unseen.
void StepsPuzzle::check() {
  if (nowbox())
    if (auto pieces = nowbox()->getChildByName(PuzzleBox::kPieces)) pieces->setVisible(false);
  KindMatchShapePuzzle::check();
}

void StepsPuzzle::climb(const std::function<void(rt::MovieClip&)>& waits) {
  const auto mov = child<rt::MovieClip>(kDoneMov);
  if (!mov) {
    log(name() + " has no doneMov");
    showRabbit(rabbit);
    sende();
    return;
  }
  waits(*mov);
  mov->setVisible(true);
  mov->play();
}

void StepsPuzzle::moveCameraTo(const rt::DisplayObjectPtr& mc) {
  if (!mc) {
    log(name() + ": nothing for the camera to go to");
    return;
  }
  if (RoadWorld* w = world()) w->moveCameraByMc(mc);
}

// The animation stops at each "jump" until the next board is there.
void StepsPuzzle::betweenBoxes() {
  climb([this](rt::MovieClip& mov) {
    waitFor(mov, cue_event::kJump, owner(), [this] {
      showbox();
      moveCameraTo(board(bid()));
    });
  });
}

void StepsPuzzle::closing() {
  climb([this](rt::MovieClip& mov) {
    waitFor(mov, cue_event::kJump, owner(), [this] { moveCameraTo(getChildByName(kTop)); });
    waitFor(mov, cue_event::kOver, owner(), [this] {
      showRabbit(rabbit);
      sende();
    });
  });
}

MuralPuzzle::MuralPuzzle() { options().analyticsName = "完成游乐场-壁画"; }

void MuralPuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  stopAndHide(child<rt::MovieClip>(kDoneMov));
}

void MuralPuzzle::closing() {
  playCueSound(*this, sound_group::kWarn, kSound, 0);
  hideBoards();
  const auto mov = child<rt::MovieClip>(kDoneMov);
  if (!mov) {
    log(name() + " has no doneMov");
    showRabbit(rabbit);
    sende();
    return;
  }
  waitFor(*mov, cue_event::kOver, owner(), [this] {
    showRabbit(rabbit);
    sende();
  });
  mov->setVisible(true);
  mov->gotoAndPlay(1);
}

}  // namespace game
