// How a following world finds the event clip of a road point and frames it:
// the arithmetic apart from the display tree.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/display_object.h"
#include "runtime/core/geom.h"

namespace rt {
class Runtime;
}

namespace game {

class EventClip;
struct SceneLists;

// Bubbling events that clips send up to the world's scene.
inline constexpr const char kPositionEvent[] = "position";
inline constexpr const char kManualSceneEvent[] = "manual_scene";
inline constexpr const char kRabbitInEvent[] = "rabbit_in";

// The zoom point of the following worlds, which their scripts name.
inline constexpr const char kZoomOutPoint[] = "r_qian_before";
inline constexpr double kZoomOutScale = 0.6;
// The closing stage event, framed on its child "dmc".
inline constexpr const char kStageEvent[] = "e_tai";

// "e_" and at most ten characters of the road point's name from its third on.
[[nodiscard]] std::string eventKey(std::string_view potName);

// The first registered event clip named key, or null; a registered clip of
// another kind is logged.
[[nodiscard]] std::shared_ptr<EventClip> eventClipFor(const SceneLists& lists, const std::string& key,
                                                      rt::Runtime& rt);

struct Offset {
  double dx = 0;
  double dy = 0;
};

struct FramingInput {
  rt::Rect clip;        // the event clip (or its eventRect) on the stage
  rt::Rect rabbit;      // the rabbit (or its rectMc) on the stage
  rt::Rect background;  // scene.bgLayer on the stage
  double stageWidth = 0;
  double stageHeight = 0;
  double rootScale = 1;
};

// The camera move, in world-clip units, that centres clip and rabbit while
// the background still covers the stage vertically.
[[nodiscard]] Offset framingOffset(const FramingInput& in);

// While an event runs the back button takes no touches (nor do its
// children) and is dimmed; at the event's end it is itself again.
void disableBackButton(const rt::DisplayObjectPtr& button);
void enableBackButton(const rt::DisplayObjectPtr& button);

// The move, in stage pixels, that brings a clip sending "manual_scene" back
// onto the stage.
[[nodiscard]] Offset manualOffset(const rt::Rect& sender, double stageWidth, double stageHeight);

}  // namespace game
