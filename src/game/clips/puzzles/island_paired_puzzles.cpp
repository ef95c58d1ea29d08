/*
 * Gives four paired puzzles their own openings and closings over the shared board play. Three of
 * them hand the ending to a cue of the closing animation, while the time ship ends on a timer.
 * Where the rabbit must not be shown again, the handler calls sende() directly instead of
 * endShown().
 */
#include "game/clips/puzzles/island_paired_puzzles.h"

#include <array>

#include "game/clips/worlds/cue_events.h"

namespace game {

namespace {

constexpr const char kShipName[] = "完成恐龙岛-时光飞船";

}  // namespace

TimeShipPuzzle::TimeShipPuzzle() : IslandPairedPuzzle(kShipName, {"happy1"}) {}

std::shared_ptr<rt::MovieClip> TimeShipPuzzle::voiceOf(const std::string& digit) const {
  const auto hole = child<rt::MovieClip>(kHole);
  auto v = hole ? hole->child<rt::MovieClip>("v" + digit) : nullptr;
  // One line covers both a missing hole and a missing voice; callers get null and skip that voice.
  if (!v) log(name() + ": " + kHole + " has no v" + digit);
  return v;
}

void TimeShipPuzzle::opening() {
  for (const char* digit : {"1", "2", "3"})
    if (auto v = voiceOf(digit)) v->play();
  if (auto b = board(1)) b->setVisible(false);
  pose({"afraid"});
}

void TimeShipPuzzle::afterSnap(const rt::DisplayObjectPtr& piece, const rt::DisplayObjectPtr&) {
  // The second character picks the voice: a piece named "a2" stops `v2` at frame 1. A
  // one-character name has no digit to look up, and on an empty name substr(1, 1) would throw.
  if (piece->name().size() < 2) return;
  if (auto v = voiceOf(piece->name().substr(1, 1))) v->gotoAndStop(1);
}

// In the same step as the cheer, so "happy1" is never seen.
void TimeShipPuzzle::closing() {
  pose({"okok"});
  if (auto hole = getChildByName(kHole)) hole->setVisible(false);
  after(kEndDelayMs, [this] { sende(); });
}

IslandPuzzleA::IslandPuzzleA() : IslandPairedPuzzle(kShipName, {}) {}

void IslandPuzzleA::closing() {
  hideBoards();
  playDoneMov(1, [this](rt::MovieClip& mov) { onDoneMov(mov, cue_event::kOver, [this] { sende(); }); });
}

DinoThrowPuzzle::DinoThrowPuzzle() : IslandPairedPuzzle("完成恐龙岛-恐龙扔兔子", {"happy1"}) {}

void DinoThrowPuzzle::showbox() {
  IslandPairedPuzzle::showbox();
  // Checked after the base call, so the board is already opened when the siblings start, and a
  // later board would not restart them.
  if (bid() == 1) playSibling();
}

// Optional: a layer without it starts like any other.
void DinoThrowPuzzle::playSibling() {
  const rt::DisplayObjectContainer* layer = parent();
  const auto qq =
      layer ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildByName(kSibling)) : nullptr;
  // The cast also gives null when the child is no container, so that case passes as quietly as a
  // missing one; only a missing `w1` to `w3` is logged.
  if (!qq) return;
  for (const char* n : std::array{"w1", "w2", "w3"}) {
    if (auto w = qq->child<rt::MovieClip>(n)) {
      w->play();
    } else {
      log(name() + ": " + kSibling + " has no " + n);
    }
  }
}

void DinoThrowPuzzle::closing() {
  if (auto b = board(1)) b->setVisible(false);
  rabbitAway();
  if (const auto caobox = child<rt::DisplayObjectContainer>("caobox")) {
    if (auto cao = caobox->getChildByName("cao1")) cao->setVisible(false);
  } else {
    log(name() + " has no caobox");
  }
  playDoneMov(1, [this](rt::MovieClip& mov) {
    onDoneMov(mov, cue_event::kOver, [this] { endShown(); });
    onDoneMov(mov, cue_event::kMove, [this] {
      followDoneMovRect();
      showRabbit(false);
    });
  });
}

IslandPuzzleB::IslandPuzzleB() : IslandPairedPuzzle(kShipName, {"happy1"}) {}

void IslandPuzzleB::closing() {
  hideBoards();
  rabbitAway();
  // The handler leaves the rabbit hidden, but if the animation is missing playDoneMov() falls back
  // to endShown(), which shows it before reporting.
  playDoneMov(1, [this](rt::MovieClip& mov) { onDoneMov(mov, cue_event::kOver, [this] { sende(); }); });
}

}  // namespace game
