// The following worlds' engine: the rabbit walks the road points of the
// world's scene on a 20 ms tick while the scene, as a camera, follows it,
// zooms and pans; at road points with an event clip the walk stops and the
// clip runs until its "done".
//
// A world derives from it and supplies its parameters, its piece table and
// its script (world_script.h: pre-actions and reactions by event name,
// road-point actions by point name), then runs its own start on its first
// frame (initWorld, addScene, ..., startWalk).
//
// Everything the engine schedules (the walk tick, the adjust pan, delayed
// framing and work(), camera tweens) is tied to the world clip, so nothing
// acts on a world that is gone.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/clips/worlds/event_clip.h"
#include "game/clips/worlds/road_world.h"
#include "game/clips/worlds/scene_piece.h"
#include "game/clips/worlds/walk_state.h"
#include "game/clips/worlds/world_host.h"
#include "game/clips/worlds/world_params.h"
#include "game/clips/worlds/world_script.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace game {

class RoadWalkEngine : public RoadWorld {
 public:
  RoadWalkEngine(WorldParams params, PieceTable pieces);
  // Finds the scene and its layers; throws rt::Error naming a missing one.
  void constructed() override;

  // Leaving, pausing and resuming the world.
  void stopWork() override;
  void pauseGame() override;
  void continueGame() override;

  // Camera operations; offsets and positions in world-clip units.
  void setCamera(double zoom) override;
  void moveCamera(double dx, double dy, double seconds = 2) override;
  void moveCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc) override;
  void pullCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc, double zoom) override;
  void adjustByMc(const std::shared_ptr<rt::DisplayObject>& mc) override;
  void stopAdjust();
  // At once, x only: mc ends 500 units left of the view's middle.
  void moveCameraByMc3(const std::shared_ptr<rt::DisplayObject>& mc);
  // The scene's top edge onto the stage's top.
  void setSceneTop();
  // In the world's form (WorldParams::sceneBottom).
  void moveSceneToBottom();
  // True while a camera tween that holds the zoom runs.
  [[nodiscard]] bool cameraMoving() const;

  // Walk.
  void startWalk();
  // The rabbit is put on the next road point at once and aimed at the one after.
  void directToNextPot() override;
  // Re-aims from where the rabbit stands.
  void recal();
  // The rabbit shows walkStr and the walk goes on.
  void resetS();
  void setVerticalCenter(double sevenths) { state_.verticalCenter = sevenths; }

  // Scene piece n of the world's table, added on top and emptied.
  void addScene(int n);

  // Event dispatch: starts at most one event for the road point reached.
  void findEvent(const std::string& potName);
  // Frames the camera on the clip and the rabbit and starts the clip.
  void arrange(const std::shared_ptr<EventClip>& clip);

  [[nodiscard]] const RoadWalkState& state() const { return state_; }
  [[nodiscard]] const SceneLists& lists() const { return lists_; }
  [[nodiscard]] const SceneLayers& layers() const { return layers_; }
  [[nodiscard]] const WorldParams& params() const { return params_; }
  [[nodiscard]] const WorldScript& script() const { return script_; }
  [[nodiscard]] bool walking() const { return walkTimer_ != 0; }
  [[nodiscard]] bool adjusting() const { return adjustTimer_ != 0; }

  // The root clip above the world and its back button; null where absent.
  [[nodiscard]] WorldHost* gameMc() const { return WorldHost::above(*this); }
  [[nodiscard]] rt::DisplayObjectPtr backButton() const;
  // The root clip's horizontal scale now (stage pixels per world-clip unit).
  [[nodiscard]] double rootScale() const;

 protected:
  // Start-up: empty lists, stage size, gameScale and minx.
  void initWorld();
  void putRabbitOnFirstPot();
  // "position", "manual_scene" and, where the world has it, "rabbit_in".
  void listenScene();
  void unlistenScene();
  void showBackButton();
  // The walk tick ends (the finale, the end picture's exit).
  void stopWalkTimer();

  // The closing of the world: the end picture `picMc` with its shape
  // buttons "bt1".."btN", over the scene (ocean) ...
  void showEndPicture(int buttons);
  // ... or after a fade that takes the scene away and the finale `mv`
  // (amusement park, dinosaur island).
  void playFinale(int buttons);

  // The world's script; set once, in the world's constructor.
  void setScript(WorldScript script) { script_ = std::move(script); }

  // The script's steps, by name; the defaults run the script's rows.
  virtual void preAction(const std::string& eventName);
  // After the rabbit has been aimed (the points' AfterAim actions).
  virtual void roadPointAction(const std::string& potName);
  virtual void reaction(const std::string& eventName, EventClip& clip);
  // After the opening ride's "rabbit_in" has started the walk.
  virtual void onRabbitIn() {}
  // The end picture's exit leaves the world: what the world itself has pending.
  virtual void onPictureExit() {}

  RoadWalkState& walkState() { return state_; }
  // For a world whose table comes with its assets, once it is built.
  void setPieces(PieceTable pieces) { pieces_ = std::move(pieces); }
  // Goes to a label of the rabbit and stops; an unknown label is logged.
  void showRabbit(const std::string& label);
  // Owner-bound scheduling for the world's reactions.
  rt::TimerId timeout(double ms, std::function<void()> fn);
  rt::DelayedCallId delayedCall(double seconds, std::function<void()> fn);

  // One 20 ms tick of the walk.
  void walkTick();

 private:
  std::shared_ptr<RoadWalkEngine> self();
  std::weak_ptr<const void> owner() const { return weak_from_this(); }
  rt::Tweens& tweens() const;

  void zoomTick();
  void followCamera(double dt);
  [[nodiscard]] bool arrived() const;
  void arrive();
  rt::Point potPosition(const rt::DisplayObject& pot) const;
  rt::DisplayObjectPtr potAfter(const rt::DisplayObjectPtr& pot) const;
  void aimVelocity(rt::Point from, rt::Point to);
  void aimRotation(rt::Point from, const rt::DisplayObject& to);
  // The walk ends for good where there is no road left to aim at.
  void toEnd(const std::string& why);
  void adjustStep();
  rt::Point viewCentre() const;

  void hold(const std::string& eventName);
  // The script's row of an event; null for a name without one.
  [[nodiscard]] const EventScript* eventScript(const std::string& eventName) const;
  void runPointAction(const std::string& potName, PointAction::When when);
  void applyLabels(const RabbitLabels& labels);
  void runReaction(const Reaction& r, EventClip& clip);
  void walkOn(const WalkOn& w);
  void cancelWalkOn();
  // A reaction's delayed zoom that has not come yet.
  void cancelDelayedZoom();
  void onDone(rt::Event& e);
  void onPos(rt::Event& e);
  void onManual(rt::Event& e);
  void onStart(rt::Event& e);

  WorldParams params_;
  PieceTable pieces_;
  WorldScript script_;
  RoadWalkState state_;
  SceneLists lists_;
  SceneLayers layers_;
  std::set<int> addedPieces_;  // where the world adds each piece once
  rt::TimerId walkTimer_ = 0;
  rt::TimerId adjustTimer_ = 0;  // ttid
  std::weak_ptr<rt::DisplayObject> nowAdjustAim_;
  rt::TweenId zoomHoldTween_ = 0;
  rt::TweenId manualTween_ = 0;
  // A pending walk-on of a reaction.
  rt::TimerId walkOnTimer_ = 0;
  rt::DelayedCallId walkOnCall_ = 0;
  rt::DelayedCallId zoomCall_ = 0;  // a reaction's delayed zoom
};

}  // namespace game
