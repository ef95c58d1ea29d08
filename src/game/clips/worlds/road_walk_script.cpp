// How the engine runs a world's script (world_script.h).
#include "game/clips/worlds/road_walk_engine.h"
#include "runtime/core/runtime.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"

namespace game {

const EventScript* RoadWalkEngine::eventScript(const std::string& eventName) const {
  auto it = script_.events.find(eventName);
  return it == script_.events.end() ? nullptr : &it->second;
}

void RoadWalkEngine::preAction(const std::string& eventName) {
  const EventScript* row = eventScript(eventName);
  if (!row) return;
  const PreAction& pre = row->pre;
  for (int n : pre.pieces) addScene(n);
  if (pre.zoom) setCamera(*pre.zoom);
  applyLabels(pre.labels);
}

void RoadWalkEngine::roadPointAction(const std::string& potName) {
  runPointAction(potName, PointAction::When::AfterAim);
}

void RoadWalkEngine::runPointAction(const std::string& potName, PointAction::When when) {
  auto it = script_.points.find(potName);
  // A point has one row, tied to one moment. arrive() asks at both moments, and the call that does
  // not match ends here.
  if (it == script_.points.end() || it->second.when != when) return;
  const PointAction& a = it->second;
  if (a.zoom) setCamera(*a.zoom);
  for (int n : a.pieces) addScene(n);
  applyLabels(a.labels);
  // Comes last, so the world's own code finds the new pieces in the lists and the new labels in
  // place.
  if (a.own) a.own();
}

// Labels are stored before anything is shown, so a row that sets a walk label and showWalk shows
// the new one. If show is given too, showWalk has the last word.
void RoadWalkEngine::applyLabels(const RabbitLabels& labels) {
  if (labels.walk) state_.walkStr = *labels.walk;
  if (labels.hold) state_.holdStr = *labels.hold;
  if (!labels.show.empty()) showRabbit(labels.show);
  if (labels.showWalk) showRabbit(state_.walkStr);
}

void RoadWalkEngine::reaction(const std::string& eventName, EventClip& clip) {
  const EventScript* row = eventScript(eventName);
  // An event without a row still gets a reaction, the script's common one, although preAction()
  // does nothing for it.
  runReaction(row ? row->reaction : script_.otherwise, clip);
}

void RoadWalkEngine::runReaction(const Reaction& r, EventClip& clip) {
  // Takes effect at the next aiming: the leg walked now keeps its speed.
  if (r.speed) state_.v = *r.speed;
  if (r.stopAdjust) stopAdjust();
  // Follows the speed change on purpose: recal() aims with v, so a row with both puts the new
  // speed into the current leg at once.
  if (r.recal) recal();
  if (r.labels.walk) state_.walkStr = *r.labels.walk;
  if (r.labels.hold) state_.holdStr = *r.labels.hold;
  if (r.verticalCenter) setVerticalCenter(*r.verticalCenter);
  if (r.zoom) {
    // Copied so that the delayed call holds the number itself and no reference into the script's
    // row.
    const double zoom = *r.zoom;
    if (r.zoomDelay > 0)
      zoomCall_ = delayedCall(r.zoomDelay, [this, zoom] {
        // The call has fired, so its id is forgotten before cancelDelayedZoom() could try to kill
        // it.
        zoomCall_ = 0;
        setCamera(zoom);
      });
    else
      setCamera(zoom);
  }
  // Walk and hold are stored above, so only the parts that change the visible pose are passed on.
  applyLabels({.show = r.labels.show, .showWalk = r.labels.showWalk});
  // Pieces added before the jump can hold the point jumped to.
  if (r.piecesBeforeJump)
    for (int n : r.pieces) addScene(n);
  if (r.directToNextPot) directToNextPot();
  if (!r.piecesBeforeJump)
    for (int n : r.pieces) addScene(n);
  if (r.own) r.own(clip);
  switch (r.closing.kind) {
    case Closing::Kind::None: break;
    case Closing::Kind::EndPicture: showEndPicture(r.closing.buttons); break;
    case Closing::Kind::Finale: playFinale(r.closing.buttons); break;
  }
  // Stays last: AtOnce releases the walk, and by then the jump, the pieces and the world's own
  // step are done.
  walkOn(r.walkOn);
}

void RoadWalkEngine::walkOn(const WalkOn& w) {
  switch (w.when) {
    case WalkOn::When::Never: return;
    // Only releases the walk and leaves the pose alone, whereas the delayed forms go through
    // resetS() and show walkStr.
    case WalkOn::When::AtOnce: state_.onEvent = false; return;
    case WalkOn::When::After: break;
  }
  // At most one walk-on is pending, so a new one replaces the old. The time is in milliseconds for
  // both forms; 1500 becomes 1.5 for the delayed call, which takes seconds.
  cancelWalkOn();
  if (w.delayedCall) {
    walkOnCall_ = delayedCall(w.ms / 1000.0, [this] {
      walkOnCall_ = 0;
      resetS();
    });
  } else {
    walkOnTimer_ = timeout(w.ms, [this] {
      walkOnTimer_ = 0;
      resetS();
    });
  }
}

void RoadWalkEngine::cancelWalkOn() {
  if (walkOnTimer_ != 0) runtime()->get<rt::Timers>().clear(walkOnTimer_);
  walkOnTimer_ = 0;
  if (walkOnCall_ != 0) tweens().killDelayedCall(walkOnCall_);
  walkOnCall_ = 0;
}

void RoadWalkEngine::cancelDelayedZoom() {
  if (zoomCall_ != 0) tweens().killDelayedCall(zoomCall_);
  zoomCall_ = 0;
}

}  // namespace game
