// Where the cross-promotion overlay joins the screen flow. The overlay does
// not exist yet; these are its two call sites.
#pragma once

namespace game {

// The root clip's "start" frame shows the overlay.
inline void showCrossPromo() {}
// The intro's end hides it again.
inline void hideCrossPromo() {}

}  // namespace game
