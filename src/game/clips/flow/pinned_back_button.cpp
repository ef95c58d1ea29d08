/*
 * Pins at once on frame 1, then again 300 ms after stage resizes.
 */
#include "game/clips/flow/pinned_back_button.h"

#include "game/core/clip_self.h"

namespace game {

PinnedBackButton::PinnedBackButton() {
  addFrameScript(1, [this] {
    CornerPin::pin(*this);
    pin_.follow(selfOf(this));
  });
}

}  // namespace game
