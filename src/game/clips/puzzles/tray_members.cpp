/*
 * Fills in the points at which the two tray choice events differ from their base. When a flight
 * ends the base calls rightPieceHome and then playReward; between steps it calls beforeNextFrame,
 * then stepOpened; after the last reward it calls finish. GiftEvent also switches its box, reward
 * clip and rabbit on and off along that path.
 */
#include "game/clips/puzzles/tray_members.h"

#include "game/clips/worlds/cue_events.h"
#include "game/core/clip_self.h"

namespace game {

void ConchEvent::setUp() {
  TrayChoiceEvent::setUp();
  // The animation has no stop of its own on frame 1.
  if (auto anim = mv()) anim->gotoAndStop(1);
}

void ConchEvent::stepOpened() {
  pose("hold3");
  if (rabbit && rabbit->numChildren() > 0) rabbit->getChildAt(0)->setScaleX(1);
}

void ConchEvent::finish() {
  after(kDoneDelayMs, [this] { sende(); });
}

void GiftEvent::setUp() {
  TrayChoiceEvent::setUp();
  if (auto anim = mv()) {
    anim->gotoAndStop(1);
    anim->setVisible(false);
  }
}

void GiftEvent::work() {
  TrayChoiceEvent::work();
  if (auto anim = mv()) anim->setVisible(false);
}

void GiftEvent::rightPieceHome(rt::DisplayObject& piece) {
  piece.setVisible(false);
  if (auto box = he()) box->setVisible(false);
  // step() is raised only when a reward is over, so it still names the step just solved.
  if (step() == kSteps) {
    // The last segment draws the rabbit itself.
    hideRabbit();
    if (auto anim = mv())
      anim->listen(cue_event::kStart, selfOf(this),
                   &GiftEvent::rewardStart);
  }
}

void GiftEvent::playReward(rt::MovieClip& anim) {
  // Off the stop that ended the segment before.
  anim.nextFrame();
  anim.play();
}

// flightEnded sets a pose after rightPieceHome has hidden the rabbit, so it is hidden again when
// the segment starts.
void GiftEvent::rewardStart(rt::Event&) {
  if (auto anim = mv()) anim->unlisten(cue_event::kStart, this, &GiftEvent::rewardStart);
  hideRabbit();
}

void GiftEvent::hideRabbit() {
  if (rabbit) rabbit->setVisible(false);
}

// Runs while the tray is still on the old frame.
void GiftEvent::beforeNextFrame() { tbox()->removeChildren(); }

void GiftEvent::stepOpened() {
  pose("hold1");
  if (auto box = he()) box->setVisible(true);
  if (auto anim = mv()) anim->setVisible(false);
}

void GiftEvent::finish() {
  if (rabbit) rabbit->setVisible(true);
  if (RoadWorld* w = world()) {
    w->directToNextPot();
  } else {
    log(name() + " has no world to put the rabbit on its next road point");
  }
  sende();
}

}  // namespace game
