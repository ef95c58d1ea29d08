// Screen switches under the fade: the overlay covers the screen, then the
// switch runs. Every switch but the logo's goes this way.
#pragma once

#include <functional>
#include <memory>

#include "runtime/core/display_object.h"

namespace game {

inline constexpr double kFadeStep = 0.1;

// Starts the fade and runs atDarkOver at its "dark over", unless owner is
// gone by then; the listener is removed either way, so a lost switch leaves
// nothing behind on the overlay.
void fadeThen(const std::shared_ptr<rt::DisplayObject>& owner, std::function<void()> atDarkOver);

}  // namespace game
