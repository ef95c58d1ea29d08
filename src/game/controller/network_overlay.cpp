/*
 * Creates the network overlay from the asset library on first use and hands out that same clip
 * afterwards. The slot that owns it is kept through GameData, and a failed creation leaves it
 * empty, so the next call tries again.
 */
#include "game/controller/network_overlay.h"

#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

// Holds the run's overlay.
struct NetworkOverlaySlot {
  explicit NetworkOverlaySlot(rt::Runtime&) {}
  std::shared_ptr<NetworkOverlay> clip;
};

}  // namespace

std::shared_ptr<NetworkOverlay> NetworkOverlay::getInstance() {
  auto& slot = GameData::instance<NetworkOverlaySlot>();
  if (!slot.clip) {
    slot.clip = GameData::runtime().library().createAs<NetworkOverlay>("NetworkMonitor");
    if (!slot.clip) throw rt::Error("the asset library's \"NetworkMonitor\" is not bound to its class");
  }
  return slot.clip;
}

}  // namespace game
