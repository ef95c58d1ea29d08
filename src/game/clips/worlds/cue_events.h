// The events that cue animations report to their holders, and the sound
// groups their cues play in.
#pragma once

namespace game::cue_event {

// Plain events, dispatched on the animation itself.
inline constexpr char kOver[] = "over";
inline constexpr char kOver1[] = "over1";
inline constexpr char kOver2[] = "over2";
inline constexpr char kStart[] = "start";
inline constexpr char kMove[] = "move";
inline constexpr char kJump[] = "jump";
inline constexpr char kMama[] = "mama";
// Bubbling events, caught by the worlds on their scene.
inline constexpr char kPosition[] = "position";
inline constexpr char kRabbitIn[] = "rabbit_in";

}  // namespace game::cue_event

namespace game::sound_group {

inline constexpr char kMusic[] = "bg";
inline constexpr char kGames[] = "games";
inline constexpr char kWarn[] = "warn";

}  // namespace game::sound_group
