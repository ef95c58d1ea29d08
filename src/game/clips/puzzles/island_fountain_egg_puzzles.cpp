/*
 * Runs the stretches between and after the boards of four paired puzzles. Each hook puts the
 * boards and the rabbit in order, then starts the clip's animation, with cue handlers mostly set
 * on it before it moves. Control then waits for those cues: a handler opens the next board or ends
 * the event through endShown(), so the hooks themselves return at once.
 */
#include "game/clips/puzzles/island_fountain_egg_puzzles.h"

#include "game/clips/worlds/cue_events.h"

namespace game {

namespace {

constexpr const char kEggName[] = "完成恐龙岛-恐龙蛋";
constexpr const char kHold[] = "hold1";

void hideChild(const rt::DisplayObjectContainer& holder, const char* name) {
  if (auto c = holder.getChildByName(name)) c->setVisible(false);
}

}  // namespace

StatuePuzzle::StatuePuzzle() : IslandPairedPuzzle("完成恐龙岛-石像", {"happy1"}) {}

// The boards stay, filled.
void StatuePuzzle::closing() {
  if (auto star = child<rt::MovieClip>("star")) {
    star->setVisible(true);
    star->play();
  } else {
    log(name() + " has no star");
  }
  rabbitAway();
  playDoneMov(1, [this](rt::MovieClip& mov) { onDoneMov(mov, cue_event::kOver, [this] { endShown(kHold); }); });
}

EggPuzzleA::EggPuzzleA() : IslandPairedPuzzle(kEggName, {"happy1"}) {}

void EggPuzzleA::closing() {
  hideChild(*this, "eggMc");
  if (auto b = board(1)) b->setVisible(false);
  rabbitAway();
  playDoneMov(1, [this](rt::MovieClip& mov) {
    onDoneMov(mov, cue_event::kStart, [this] {
      hideChild(*this, "caoMc");
      hideChild(*this, "eggMc");
    });
    onDoneMov(mov, cue_event::kOver, [this] { endShown(kHold); });
  });
}

FountainPuzzle::FountainPuzzle() : IslandPairedPuzzle("完成恐龙岛-恐龙喷泉", {"happy1"}) {}

// The first segment runs beside board 2; it stops by itself, unreported.
void FountainPuzzle::betweenBoxes() {
  if (auto b = board(1)) b->setVisible(false);
  showRabbit(false);
  // Not started through playDoneMov(), which would end the event if the animation were missing;
  // here that is only logged and board 2 still opens.
  if (const auto mov = doneMov()) {
    mov->setVisible(true);
    mov->gotoAndPlay(1);
  }
  showbox();
}

// Cuts the first segment short when board 2 was quicker.
void FountainPuzzle::closing() {
  if (auto b = board(2)) b->setVisible(false);
  rabbitAway();
  playDoneMov(kSecondSegment, [this](rt::MovieClip& mov) {
    onDoneMov(mov, cue_event::kOver, [this] { endShown(); });
    onDoneMov(mov, cue_event::kMove, [this] {
      followDoneMovRect();
      showRabbit(false);
    });
  });
}

EggPuzzleB::EggPuzzleB() : IslandPairedPuzzle(kEggName, {}, DoneMovAtStart::Shown) {}

void EggPuzzleB::setUp() {
  IslandPairedPuzzle::setUp();
  hideChild(*this, "dmc2");
}

void EggPuzzleB::opening() {
  if (auto b = board(1)) b->setVisible(false);
  if (const auto mov = doneMov()) {
    mov->gotoAndStop(1);
    if (auto baby = mov->child<rt::MovieClip>("mv")) {
      baby->play();
    } else {
      log(name() + ": doneMov has no mv");
    }
  }
  showRabbit(true);
}

void EggPuzzleB::stepDoneMov(const std::function<void(rt::MovieClip&)>& waits) {
  const auto mov = doneMov();
  if (!mov) {
    // betweenBoxes() comes through here too, so without the animation the event ends after board 1
    // and board 2 is not opened.
    endShown(kHold);
    return;
  }
  waits(*mov);
  mov->setVisible(true);
  // Moves off the frame it stands on before playing: opening() left it at frame 1, so the first
  // call plays on from 2. The second call goes on from wherever the animation stands, so no frame
  // number is kept for it.
  mov->nextFrame();
  mov->play();
}

// No board is shown, and nothing can be dragged, until "over1".
void EggPuzzleB::betweenBoxes() {
  if (auto b = board(1)) b->setVisible(false);
  stepDoneMov([this](rt::MovieClip& mov) { onDoneMov(mov, cue_event::kOver1, [this] { showbox(); }); });
}

void EggPuzzleB::closing() {
  hideBoards();
  stepDoneMov([this](rt::MovieClip& mov) {
    onDoneMov(mov, cue_event::kStart, [this] { showRabbit(false); });
    onDoneMov(mov, cue_event::kOver2, [this] { endShown(kHold); });
  });
}

}  // namespace game
