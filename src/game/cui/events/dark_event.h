#pragma once

namespace game {

// Events of the screen fade; not bubbling.
struct DarkEvent {
  static constexpr const char DARK_OVER[] = "dark over";
  static constexpr const char LIGHT_OVER[] = "light over";
};

}  // namespace game
