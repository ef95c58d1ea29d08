// What the dinosaur island's puzzles of pairs share: a set-up that the world
// may run again when it empties the clip's scene piece, the closing
// animation `doneMov` (stopped and hidden until the closing shows it), and
// the small steps their closings are made of.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/clips/puzzles/paired_shape_puzzle.h"

namespace game {

class IslandPairedPuzzle : public PairedShapePuzzle, public Initable {
 public:
  static constexpr const char kDoneMov[] = "doneMov";
  static constexpr const char kRect[] = "rect";

  // Only hides and stops: a second run changes nothing.
  void init() override { setUp(); }

 protected:
  struct Setup {
    // Most members keep their closing animation out of sight until the
    // closing; one shows its first frame from the start.
    bool hideDoneMov = true;
  };
  IslandPairedPuzzle(std::string analyticsName, RabbitPose reaction, Setup setup);
  IslandPairedPuzzle(std::string analyticsName, RabbitPose reaction)
      : IslandPairedPuzzle(std::move(analyticsName), std::move(reaction), Setup{}) {}

  // Every board hidden, doneMov stopped (and hidden where the member says so).
  void setUp() override;
  // The default opening is the set-up once more, so the first board pops in
  // alone whatever the clip showed before.
  void opening() override { setUp(); }

  // Null, with a line in the development log, when the clip has none.
  std::shared_ptr<rt::MovieClip> doneMov() const;
  // doneMov shown and played from `frame`, after `waits` have been set up on
  // it, so a cue on the first frames is heard. Without a doneMov the event
  // ends at once with the rabbit shown.
  void playDoneMov(int frame, const std::function<void(rt::MovieClip&)>& waits);
  // fn at the next `type` of doneMov; the listener goes before fn runs.
  void onDoneMov(rt::MovieClip& mov, const std::string& type, std::function<void()> fn);
  // The world's camera follows doneMov's `rect` until the world ends it.
  void followDoneMovRect();
  void showRabbit(bool shown);
  // The rabbit hidden in "happy2" or "happy3", for an animation that draws it.
  void rabbitAway();
  // The rabbit shown in `label` (as it stands when empty), then "done".
  void endShown(const std::string& label = {});

 private:
  Setup setup_;
};

}  // namespace game
