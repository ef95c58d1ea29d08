// A following world's script as data: what the world does when an event
// starts and when it ends, by the event's name, and at road points, by the
// point's name. The road-walk engine runs it; a world is its WorldParams,
// its PieceTable, its WorldScript, and hooks (the `own` callbacks) only for
// what no field can say.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class EventClip;

// The rabbit's labels: walkStr and holdStr set (unchanged where absent),
// then the label it shows.
struct RabbitLabels {
  std::optional<std::string> walk{};  // walkStr
  std::optional<std::string> hold{};  // holdStr
  std::string show{};     // shown and stopped; empty: the pose stays
  bool showWalk = false;  // shows walkStr (after it is set)
};

// The rabbit's standing pose at an event's start.
enum class Standing {
  Hold,       // goes to holdStr and stops
  KeepPhase,  // goes to holdStr, its walkMc playing on from the frame it had
  KeepPose,   // keeps the pose the pre-action set
};

// Run when the event starts, after the back button is dimmed and before the
// facing, so pieces added here count in the framing.
struct PreAction {
  std::vector<int> pieces{};  // scene pieces added, in order
  std::optional<double> zoom{};  // setCamera target
  RabbitLabels labels{};  // set before the standing pose
  Standing standing = Standing::Hold;  // the rabbit's pose while the event runs
  double framingDelay = 0;  // seconds from the arrival to the framing; 0 at once
};

// When the walk goes on after a reaction.
struct WalkOn {
  enum class When { AtOnce, After, Never };
  When when = When::Never;   // Never: a later step (or nothing) lets the walk on
  int ms = 0;                // for After
  bool delayedCall = false;  // After by a delayed call of the frames, else by a timer

  static WalkOn atOnce() { return {When::AtOnce}; }
  // resetS() after ms, by a one-shot timer.
  static WalkOn after(int ms) { return {When::After, ms}; }
  // resetS() after ms, by a delayed call.
  static WalkOn afterDelayedCall(int ms) { return {When::After, ms, true}; }
  static WalkOn never() { return {}; }
};

// How a closing event ends the world.
struct Closing {
  enum class Kind { None, EndPicture, Finale };
  Kind kind = Kind::None;
  int buttons = 0;  // the end picture's shape buttons "bt1".."btN"

  static Closing endPicture(int buttons) { return {Kind::EndPicture, buttons}; }
  // The fade, the scene taken away and the finale `mv`, then the end picture.
  static Closing finale(int buttons) { return {Kind::Finale, buttons}; }
};

// Run in onDone after its common part, in the order of the fields.
struct Reaction {
  std::optional<double> speed{};  // v, from the next aiming on
  bool stopAdjust = false;        // ends the adjust pan the clip started
  bool recal = false;             // re-aimed from where the rabbit stands
  RabbitLabels labels{};  // walkStr and holdStr now, the label shown after the zoom
  std::optional<double> verticalCenter{};  // setVerticalCenter, in sevenths of H
  std::optional<double> zoom{};  // setCamera target
  double zoomDelay = 0;  // seconds before the zoom, by a delayed call; 0 at once
  bool directToNextPot = false;  // the rabbit set on the next road point, aimed beyond
  std::vector<int> pieces{};  // scene pieces added, after the jump ...
  bool piecesBeforeJump = false;  // ... or before it
  std::function<void(EventClip&)> own{};  // the world's own part, with the finished clip
  Closing closing{};  // the world's end, if this event closes it
  std::optional<int> lock{};  // cameraLock set; unchanged where absent
  WalkOn walkOn{};
};

struct EventScript {
  PreAction pre{};      // at the event's start
  Reaction reaction{};  // at its "done"
};

// What a road point does, by its name.
struct PointAction {
  enum class When {
    BeforeEvent,  // on arrival, before the event lookup
    AfterAim,     // after the rabbit has been aimed at the next point
  };
  When when = When::AfterAim;
  std::optional<double> zoom{};  // setCamera target
  std::vector<int> pieces{};  // scene pieces added, in order
  RabbitLabels labels{};  // e.g. "slowwalk", or walkStr again
  std::function<void()> own{};  // the world's own part, last
};

struct WorldScript {
  std::map<std::string, EventScript, std::less<>> events{};  // by event name
  Reaction otherwise{};  // for event names without a row
  std::map<std::string, PointAction, std::less<>> points{};  // by road point name
};

}  // namespace game
