// Names of the runtime's own events.
#pragma once

namespace rt::ev {

// Touch. Press, release, click and move bubble to the stage; roll-over and
// roll-out go to each object that the finger enters or leaves.
inline constexpr const char kMouseDown[] = "mouseDown";
inline constexpr const char kMouseMove[] = "mouseMove";
inline constexpr const char kMouseUp[] = "mouseUp";
inline constexpr const char kClick[] = "click";
inline constexpr const char kRollOver[] = "rollOver";
inline constexpr const char kRollOut[] = "rollOut";

// Display tree. Sent to the object and to every descendant.
inline constexpr const char kAddedToStage[] = "addedToStage";
inline constexpr const char kRemovedFromStage[] = "removedFromStage";

// Sent once per displayed frame to every object of the stage's tree that
// listens, and on Runtime::frameEvents().
inline constexpr const char kEnterFrame[] = "enterFrame";

// On the stage.
inline constexpr const char kResize[] = "resize";
inline constexpr const char kActivate[] = "activate";
inline constexpr const char kDeactivate[] = "deactivate";

}  // namespace rt::ev
