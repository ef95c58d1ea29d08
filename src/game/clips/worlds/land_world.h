// The land: world 1, the scrolling variant of the road walk. The rabbit is
// held in the screen's middle band while the road scrolls left under it; the
// scene pans up and down when the rabbit climbs or descends out of the band.
// The road grows to the right by the pieces "SCENE2".."SCENE8", the first
// when the walk starts and the others when certain events start. The land
// reacts to its first three finished events by their order and to later
// ones by name; its closing event "e_wu" brings up the end picture.
//
// Everything the land schedules (the walk tick, delayed work() calls, the
// reactions' waits, camera tweens, the shake) is tied to the world clip and
// is called off by stopWork, so nothing acts on a world that has been left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/worlds/event_clip.h"
#include "game/clips/worlds/road_world.h"
#include "game/clips/worlds/scene_piece.h"
#include "runtime/core/scheduler.h"
#include "runtime/time/tweens.h"

namespace game {

struct LandReaction;

// The land's walk and camera state, field by field as its reactions read it.
struct LandWalkState {
  // Walk: speeds per step of 41.7 ms.
  double v = 15;
  double vx = 0;
  double vy = 0;
  rt::DisplayObjectPtr nowPot;
  rt::DisplayObjectPtr nextPot;  // null once the road has ended
  std::int64_t ttime = 0;        // clock of the previous tick, ms
  bool ispause = false;
  bool onEvent = false;
  bool ended = false;

  // Zoom: step per tick and target.
  double cameraSpeed = 0;
  double cameraDesScale = 1;
  // Speed of the vertical pan, per step; grows by 0.1 a tick outside the band.
  double cameraVy = 0;
  // The scroll is held at the end of the background before the latest.
  bool sceneLock = false;
  double minx = 0;  // world-clip x of the stage's left edge
  int sceneID = 1;  // the last piece added
  std::vector<double> sceneYs;  // the y of pieces 2..8, scene units
  double shakeY = 0;

  std::string walkStr = "walk";
  std::string holdStr = "hold";
  int doneCount = 0;
  std::weak_ptr<rt::DisplayObject> nowEventMc;

  // Measured when the world starts.
  double stageWidth = 0;
  double stageHeight = 0;
};

class LandWorld : public RoadWorld {
 public:
  static constexpr int kEndButtons = 8;
  static constexpr int kLastPiece = 8;
  // Each piece's background overlaps the one before by this much.
  static constexpr double kBackgroundOverlap = 10;

  // Pieces are the library's classes piecePrefix + 2..8; their y come from
  // the world symbol's table "sceneYs", one row a piece.
  explicit LandWorld(std::string piecePrefix = "SCENE");
  void constructed() override;

  // Leaving, pausing and resuming the world.
  void stopWork() override;
  void pauseGame() override;
  void continueGame() override;

  // Camera operations; offsets in world-clip units. The land's moves always last 2 s.
  void setCamera(double zoom) override;
  void moveCamera(double dx, double dy, double seconds = 2) override;
  void moveCameraByMc(const std::shared_ptr<rt::DisplayObject>& mc) override;
  [[nodiscard]] bool cameraMoving() const;
  // Shakes the world clip: 101 half-swings of 10 units, ending 10 units low.
  void shake();
  void setSceneTop();
  void moveSceneToBottom();
  void toEnd() { state_.ended = true; }

  // Registers the world's own road, starts the tick and adds "SCENE2".
  void startWalk();
  // Appends the next piece on the right of the backgrounds; after piece 8 nothing.
  void addnewScene();

  // Starts the event of the road point reached, if it has a registered clip.
  void findEvent(const std::string& potName);
  // The walk goes on, re-aimed from where the rabbit stands.
  void resetonEvent();

  [[nodiscard]] const LandWalkState& state() const { return state_; }
  [[nodiscard]] const SceneLists& lists() const { return lists_; }
  [[nodiscard]] const SceneLayers& layers() const { return layers_; }
  [[nodiscard]] bool walking() const { return walkTimer_ != 0; }

  // One 20 ms tick of the walk (the timer runs it; open for measuring).
  void ontick();

 protected:
  LandWalkState& walkState() { return state_; }

 private:
  std::shared_ptr<LandWorld> self();
  std::weak_ptr<const void> owner() const { return weak_from_this(); }
  rt::Tweens& tweens() const;
  double rootScale() const;
  rt::DisplayObjectPtr backButton() const;

  void init();
  void zoomTick();
  void verticalPan(rt::Point p, double dt);
  [[nodiscard]] bool lockWalks() const;
  [[nodiscard]] bool arrived() const;
  void arrive();
  void aimFrom(rt::Point from);
  rt::Point potPosition(const rt::DisplayObject& pot) const;
  void showRabbit(const std::string& label);
  void keepCycleHold();

  void onDone(rt::Event& e);
  void react(const LandReaction& r, EventClip& clip);
  void afterPart(const std::string& part, std::function<void()> fn);
  void happyed();
  void qiqiued(EventClip& clip);
  void reCheck();
  void showEndPicture();

  // Owner-bound scheduling, remembered so that stopWork can call it off.
  void later(double ms, std::function<void()> fn);
  void cancelScheduled();

  std::string piecePrefix_;
  LandWalkState state_;
  SceneLists lists_;
  SceneLayers layers_;
  rt::TimerId walkTimer_ = 0;
  rt::TweenId cameraTween_ = 0;
  rt::TweenId shakeTween_ = 0;
  std::vector<rt::TimerId> timers_;
  // Set by stopWork: a rabbit part's "over" that comes later is not heard.
  bool stopped_ = false;
};

}  // namespace game
