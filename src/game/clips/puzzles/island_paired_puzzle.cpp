/*
 * Supplies the steps from which paired puzzles build their closings. setUp() puts the clip in its
 * resting state, playDoneMov() sets the cue handlers and starts the animation, and a handler
 * normally finishes with endShown(). A missing animation, marker or rabbit is tolerated at each
 * step, so a closing can still reach its end.
 */
#include "game/clips/puzzles/island_paired_puzzle.h"

#include <utility>

#include "game/clips/puzzles/ocean_cue_wait.h"

namespace game {

IslandPairedPuzzle::IslandPairedPuzzle(std::string analyticsName, RabbitPose reaction, Setup setup) : setup_(setup) {
  options().analyticsName = std::move(analyticsName);
  options().reaction = std::move(reaction);
}

void IslandPairedPuzzle::setUp() {
  PairedShapePuzzle::setUp();
  if (auto mov = child<rt::MovieClip>(kDoneMov)) {
    mov->stop();
    if (setup_.hideDoneMov) mov->setVisible(false);
  }
}

std::shared_ptr<rt::MovieClip> IslandPairedPuzzle::doneMov() const {
  auto mov = child<rt::MovieClip>(kDoneMov);
  if (!mov) log(name() + " has no doneMov");
  return mov;
}

void IslandPairedPuzzle::playDoneMov(int frame, const std::function<void(rt::MovieClip&)>& waits) {
  const auto mov = doneMov();
  if (!mov) {
    // Without its animation the event still has to end.
    endShown();
    return;
  }
  if (waits) waits(*mov);
  mov->setVisible(true);
  mov->gotoAndPlay(frame);
}

void IslandPairedPuzzle::onDoneMov(rt::MovieClip& mov, const std::string& type, std::function<void()> fn) {
  waitFor(mov, type, owner(), std::move(fn));
}

void IslandPairedPuzzle::followDoneMovRect() {
  // Looked up directly, not through doneMov(), so a missing animation and a missing marker both
  // give the single log line below.
  const auto mov = child<rt::MovieClip>(kDoneMov);
  const auto rect = mov ? mov->getChildByName(kRect) : nullptr;
  if (!rect) {
    log(name() + ": doneMov has no rect for the camera");
    return;
  }
  if (RoadWorld* w = world()) w->adjustByMc(rect);
}

void IslandPairedPuzzle::showRabbit(bool shown) {
  if (rabbit) rabbit->setVisible(shown);
}

void IslandPairedPuzzle::rabbitAway() {
  showRabbit(false);
  pose({happyLabel()});
}

void IslandPairedPuzzle::endShown(const std::string& label) {
  // The pose is set while the rabbit may still be hidden, so it does not reappear in its old one;
  // the report comes last, when the picture is complete.
  if (!label.empty()) pose({label});
  showRabbit(true);
  sende();
}

}  // namespace game
