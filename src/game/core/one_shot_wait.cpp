/*
 * Registers a listener under a key made of the owner's address and this function, and has it run
 * the callback once.
 */
#include "game/core/one_shot_wait.h"

namespace game {

void waitFor(rt::EventDispatcher& from, const std::string& type, const std::weak_ptr<const void>& owner,
             std::function<void()> fn) {
  const auto keep = owner.lock();
  if (!keep) return;
  const rt::ListenerKey key = rt::ListenerKey::of(keep.get(), &waitFor);
  from.addEventListener(type, key, [owner, key, type, fn = std::move(fn)](rt::Event& e) {
    const auto run = fn;
    // Removed before the call, so that fn can wait for the same type again under the same key.
    if (e.currentTarget) e.currentTarget->removeEventListener(type, key);
    if (owner.lock()) run();
  });
}

}  // namespace game
