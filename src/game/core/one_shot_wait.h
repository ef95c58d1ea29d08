// One-shot waits on an event: what clips use to wait on the reports of the
// animations they play.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/event.h"

namespace game {

// fn at the next `type` on `from`, once: the listener removes itself first.
// Nothing runs once the owner is gone. One wait per owner, target and type
// at a time: a second one made before the first has run is not added.
void waitFor(rt::EventDispatcher& from, const std::string& type, const std::weak_ptr<const void>& owner,
             std::function<void()> fn);

}  // namespace game
