/*
 * Runs the ocean's stage puzzle, with a special entrance for the last board and a long chain of
 * scenes after it. In closing, each step waits for a clip's "over" or a timer and then calls the
 * next: door, picture, door again, darkness, camera move, final show. A step whose clip is absent
 * logs it or moves on to a later step, so the chain still reaches sende. The clips are hidden in
 * setUp and shown by the step that needs them.
 */
#include "game/clips/puzzles/ocean_stage_puzzle.h"

#include "game/clips/puzzles/puzzle_box.h"
#include "game/core/one_shot_wait.h"
#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "runtime/core/stage.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";

void stopAndHide(const std::shared_ptr<rt::MovieClip>& mc) {
  if (!mc) return;
  mc->stop();
  mc->setVisible(false);
}

}  // namespace

OceanStagePuzzle::OceanStagePuzzle() {
  PuzzleOptions& o = options();
  o.openingDelayMs = 100;
  o.snapRotation = SnapRotation::Zero;
  o.reaction = {"happy2"};
  o.analyticsName = "海洋舞台";
}

// Logs an absent clip, for steps that depend on it; hide passes over absent names silently.
std::shared_ptr<rt::MovieClip> OceanStagePuzzle::clipNamed(const std::string& n) const {
  auto mc = child<rt::MovieClip>(n);
  if (!mc) log(name() + " has no " + n);
  return mc;
}

void OceanStagePuzzle::hide(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (auto o = getChildByName(n)) o->setVisible(false);
}

void OceanStagePuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  hide({"tu5", "tu", "dmc", "qq1", "qq2", "menbg"});
  // The resting place is read here, before enterLastBoard shifts tu5 aside, and is where its slide
  // ends.
  if (auto tu5 = getChildByName("tu5")) tu5X_ = tu5->x();
  if (auto mv = child<rt::MovieClip>("mv")) {
    stopAndHide(mv);
    mv->setScale(0);
    stopAndHide(mv->child<rt::MovieClip>("mov"));
  }
  stopAndHide(child<rt::MovieClip>("openMc"));
}

void OceanStagePuzzle::opening() {
  if (rabbit) rabbit->setVisible(false);
  if (auto tu = clipNamed("tu")) {
    tu->setVisible(true);
    tu->play();
  }
}

// Boards before the last are simply shown. For the last one the camera pulls back first, and the
// pieces stay hidden through kCameraMs and another 1000 ms in enterLastBoard.
void OceanStagePuzzle::betweenBoxes() {
  if (bid() != kLastBoard) {
    showbox();
    return;
  }
  const auto box4 = board(kLastBoard);
  if (RoadWorld* w = world()) w->pullCameraByMc(box4, kZoom);
  showbox();
  // Its pieces pop in unseen and wait for the entrance.
  if (auto pieces = box4->getChildByName(PuzzleBox::kPieces)) pieces->setVisible(false);
  after(kCameraMs, [this] { enterLastBoard(); });
}

// Brings in the scenery while the camera moves to the last board. On the board before it, the last
// two outlines fade: with 6 outlines those at index 4 and 5, with a single one just index 0.
void OceanStagePuzzle::enterLastBoard() {
  if (auto tu5 = getChildByName("tu5")) {
    tu5->setVisible(true);
    tu5->setX(tu5X_ - kSlideFrom);
    tween(tu5, 2, {.x = tu5X_});
  }
  const auto box4 = board(kLastBoard);
  if (RoadWorld* w = world()) w->moveCameraByMc(box4);
  if (auto dmc = getChildByName("dmc")) {
    dmc->setVisible(true);
    dmc->setAlpha(0);
    tween(dmc, 1, {.alpha = 1});
  }
  // The two topmost outlines of board 3 make room for board 4.
  if (auto b3 = board(kLastBoard - 1))
    if (auto outlines = b3->child<rt::DisplayObjectContainer>(PuzzleBox::kOutlines))
      for (int i = std::max(0, outlines->numChildren() - 2); i < outlines->numChildren(); ++i)
        tween(outlines->getChildAt(i), 1, {.alpha = 0});
  after(1000, [this] {
    if (auto b4 = board(kLastBoard))
      if (auto pieces = b4->getChildByName(PuzzleBox::kPieces)) pieces->setVisible(true);
  });
  for (const char* n : {"qq1", "qq2"})
    if (auto o = getChildByName(n)) o->setVisible(true);
}

// Starts the chain with the door's first run. Without a door the picture is left out as well and
// doorClosed follows directly.
void OceanStagePuzzle::closing() {
  const auto door = clipNamed("openMc");
  if (auto b4 = board(kLastBoard)) b4->setVisible(false);
  if (auto bg = getChildByName("menbg")) bg->setVisible(true);
  if (!door) {
    doorClosed();
    return;
  }
  waitFor(*door, kOver, owner(), [this] { doorOpen(); });
  door->play();
  door->setVisible(true);
}

void OceanStagePuzzle::doorOpen() {
  const auto tu5 = clipNamed("tu5");
  if (!tu5) {
    pictureShown();
    return;
  }
  raiseChild(tu5.get());
  // The frame is set before the lookup because mov is expected on frame 2 of tu5.
  tu5->gotoAndStop(2);
  const auto mov = tu5->child<rt::MovieClip>("mov");
  if (!mov) {
    log(name() + ": tu5 has no mov on its frame 2");
    pictureShown();
    return;
  }
  waitFor(*mov, kOver, owner(), [this] { pictureShown(); });
}

void OceanStagePuzzle::pictureShown() {
  const auto door = child<rt::MovieClip>("openMc");
  if (!door) {
    doorClosed();
    return;
  }
  // The door is raised after tu5 was, so it passes in front of the picture.
  raiseChild(door.get());
  // A new wait on the same clip: the door's first "over" led to doorOpen, this one leads to
  // doorClosed.
  waitFor(*door, kOver, owner(), [this] { doorClosed(); });
  door->play();
}

void OceanStagePuzzle::doorClosed() {
  hide({"tu"});
  pose({"happy2"});
  rt::Stage* st = stage();
  if (!st) {
    covered();
    return;
  }
  // The wait is set before the darkening starts, and covered swaps the scenery only once DARK_OVER
  // arrives. Without a stage there is no dark scene, and the swap is made at once.
  const auto dark = DarkScene::getInstanse(*st);
  waitFor(*dark, DarkEvent::DARK_OVER, owner(), [this] { covered(); });
  dark->dark(kDarkStep);
}

void OceanStagePuzzle::covered() {
  hide({"qq1", "qq2", "dmc", "openMc", "menbg", "tu5"});
  hideBoards();
  if (auto mv = getChildByName("mv")) {
    mv->setVisible(true);
    mv->setScale(1);
  }
  // The last board was hidden just above but still serves as the camera's target.
  if (RoadWorld* w = world()) w->pullCameraByMc(board(kLastBoard), 1);
  after(kCameraMs, [this] { cameraBack(); });
}

void OceanStagePuzzle::cameraBack() {
  const auto mv = clipNamed("mv");
  if (!mv) {
    sende();
    return;
  }
  mv->setVisible(true);
  mv->setScale(1);
  if (RoadWorld* w = world()) w->moveCameraByMc(mv);
  // The show starts one second after the camera sets off towards mv. Both clips are looked up
  // again then, and if either is gone the event ends without the show.
  after(1000, [this] {
    const auto mv2 = child<rt::MovieClip>("mv");
    const auto mov = mv2 ? mv2->child<rt::MovieClip>("mov") : nullptr;
    if (!mov) {
      log(name() + ": mv has no mov");
      sende();
      return;
    }
    // The final link: mov is stopped at its "over" so that it does not play on, and the event
    // ends.
    waitFor(*mov, kOver, owner(), [this] {
      if (auto m = child<rt::MovieClip>("mv"))
        if (auto c = m->child<rt::MovieClip>("mov")) c->stop();
      sende();
    });
    mov->setVisible(true);
    mov->play();
  });
}

}  // namespace game
