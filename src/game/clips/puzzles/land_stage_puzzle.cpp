/*
 * Runs the land's final puzzle and the show after it. setUp hides the show's clips, closing poses
 * the rabbit, and startShow follows after kShowDelayMs to frame the stage and play mv. The event
 * ends from the "over" of mv, or at once if that clip is absent.
 */
#include "game/clips/puzzles/land_stage_puzzle.h"

#include "game/core/one_shot_wait.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";

}  // namespace

LandStagePuzzle::LandStagePuzzle() {
  PuzzleOptions& o = options();
  o.openingDelayMs = kOpeningDelayMs;
  o.popIn = PopInTarget::OwnScaleX;
  o.lift = Lift::HalfHeightAtPress;
  o.approachPrefix = "h";
  o.snapRotation = SnapRotation::Zero;
  o.reaction = {"wu1", "mov", 2};
  o.analyticsName = "陆地舞台";
}

void LandStagePuzzle::setUp() {
  KindMatchShapePuzzle::setUp();
  if (auto mv = child<rt::MovieClip>("mv")) {
    mv->stop();
    mv->setVisible(false);
  }
  if (auto light = getChildByName("lightMc")) light->setVisible(false);
}

void LandStagePuzzle::closing() {
  // The pose is read from the options, so changing the reaction in the constructor changes this
  // dance too.
  pose(options().reaction);
  after(kShowDelayMs, [this] { startShow(); });
}

void LandStagePuzzle::startShow() {
  if (RoadWorld* w = world()) {
    if (auto rec = getChildByName("recMc")) {
      w->moveCameraByMc(rec);
    } else {
      log(name() + " has no recMc");
    }
    w->setCamera(kZoom);
  }
  if (rabbit) rabbit->setVisible(false);
  if (auto light = getChildByName("lightMc")) light->setVisible(true);
  const auto mv = child<rt::MovieClip>("mv");
  if (!mv) {
    log(name() + " has no mv");
    sende();
    return;
  }
  // The callback looks mv up again instead of capturing it, so it keeps no reference to the clip.
  waitFor(*mv, kOver, owner(), [this] {
    if (auto m = child<rt::MovieClip>("mv")) m->stop();
    sende();
  });
  mv->setVisible(true);
  mv->play();
}

}  // namespace game
