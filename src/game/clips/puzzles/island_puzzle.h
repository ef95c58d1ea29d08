// What the dinosaur island's puzzles share: the closing animation `doneMov`,
// stopped (and most often hidden) until the closing plays it, and the small
// steps their closings are made of. IslandPuzzle adds them to either variant;
// the puzzles of pairs also have a set-up that the world may run again when
// it empties the clip's scene piece.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/clips/puzzles/kind_match_shape_puzzle.h"
#include "game/clips/puzzles/paired_shape_puzzle.h"
#include "game/core/one_shot_wait.h"

namespace game {

// Most members keep their closing animation out of sight until the
// closing; one shows its first frame from the start.
enum class DoneMovAtStart { Hidden, Shown };

template <class Variant>
class IslandPuzzle : public Variant {
 public:
  static constexpr const char kDoneMov[] = "doneMov";
  static constexpr const char kRect[] = "rect";

 protected:
  explicit IslandPuzzle(std::string analyticsName, DoneMovAtStart atStart = DoneMovAtStart::Hidden)
      : atStart_(atStart) {
    this->options().analyticsName = std::move(analyticsName);
  }

  // Every board hidden, doneMov stopped (and hidden unless it is shown from
  // the start). Only hides and stops: a second run changes nothing.
  void setUp() override {
    Variant::setUp();
    if (auto mov = this->template child<rt::MovieClip>(kDoneMov)) {
      mov->stop();
      if (atStart_ == DoneMovAtStart::Hidden) mov->setVisible(false);
    }
  }

  // Null, with a line in the development log, when the clip has none.
  std::shared_ptr<rt::MovieClip> doneMov() const {
    auto mov = this->template child<rt::MovieClip>(kDoneMov);
    if (!mov) this->log(this->name() + " has no doneMov");
    return mov;
  }
  // doneMov shown and played from `frame` (0: on from where it stands),
  // after `waits` have been set up on it, so that no report is missed.
  // Without a doneMov the event ends at once with the rabbit shown.
  void playDoneMov(int frame, const std::function<void(rt::MovieClip&)>& waits) {
    const auto mov = doneMov();
    if (!mov) {
      endShown();
      return;
    }
    if (waits) waits(*mov);
    mov->setVisible(true);
    if (frame > 0) {
      mov->gotoAndPlay(frame);
    } else {
      mov->play();
    }
  }
  // fn at the next `type` of the animation; the listener goes before fn runs.
  void onDoneMov(rt::MovieClip& mov, const std::string& type, std::function<void()> fn) {
    waitFor(mov, type, this->owner(), std::move(fn));
  }
  // The world's camera follows doneMov's `rect` until the world ends it.
  void followDoneMovRect() {
    const auto mov = this->template child<rt::MovieClip>(kDoneMov);
    const auto rect = mov ? mov->getChildByName(kRect) : nullptr;
    if (!rect) {
      this->log(this->name() + ": doneMov has no rect for the camera");
      return;
    }
    if (RoadWorld* w = this->world()) w->adjustByMc(rect);
  }
  void showRabbit(bool shown) {
    if (this->rabbit) this->rabbit->setVisible(shown);
  }
  // The rabbit hidden in "happy2" or "happy3", for an animation that draws it.
  void rabbitAway() {
    showRabbit(false);
    this->pose({this->happyLabel()});
  }
  // The rabbit shown in `label` (as it stands when empty), then "done".
  void endShown(const std::string& label = {}) {
    if (!label.empty()) this->pose({label});
    showRabbit(true);
    this->sende();
  }

 private:
  DoneMovAtStart atStart_;
};

class IslandPairedPuzzle : public IslandPuzzle<PairedShapePuzzle>, public Initable {
 public:
  void init() override { setUp(); }

 protected:
  IslandPairedPuzzle(std::string analyticsName, RabbitPose reaction, DoneMovAtStart atStart = DoneMovAtStart::Hidden);

  // The default opening is the set-up once more, so the first board pops in
  // alone whatever the clip showed before.
  void opening() override { setUp(); }
};

}  // namespace game
