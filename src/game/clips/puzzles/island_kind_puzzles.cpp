#include "game/clips/puzzles/island_kind_puzzles.h"

#include "game/clips/puzzles/puzzle_box.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/cue_events.h"

namespace game {

StepsPuzzle::StepsPuzzle() : IslandPuzzle("完成恐龙岛-台阶") { options().countTarget = CountTarget::Outlines; }

// From here on the animation's drawing is the rabbit.
void StepsPuzzle::opening() {
  if (auto mov = doneMov()) {
    mov->gotoAndStop(1);
    mov->setVisible(true);
  }
  showRabbit(false);
}

// Only the filled outlines stay, as a step; the rabbit cheers unseen.
void StepsPuzzle::check() {
  if (nowbox())
    if (auto pieces = nowbox()->getChildByName(PuzzleBox::kPieces)) pieces->setVisible(false);
  IslandPuzzle::check();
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
  playDoneMov(0, [this](rt::MovieClip& mov) {
    onDoneMov(mov, cue_event::kJump, [this] {
      showbox();
      moveCameraTo(board(bid()));
    });
  });
}

void StepsPuzzle::closing() {
  playDoneMov(0, [this](rt::MovieClip& mov) {
    onDoneMov(mov, cue_event::kJump, [this] { moveCameraTo(getChildByName(kTop)); });
    onDoneMov(mov, cue_event::kOver, [this] { endShown(); });
  });
}

// This clip never hides the rabbit; "done" comes with it in the last cheer.
void MuralPuzzle::closing() {
  playCueSound(*this, sound_group::kWarn, kSound, 0);
  hideBoards();
  playDoneMov(1, [this](rt::MovieClip& mov) { onDoneMov(mov, cue_event::kOver, [this] { endShown(); }); });
}

}  // namespace game
