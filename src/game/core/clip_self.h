// A clip's own shared pointer, typed: what listeners and timers hold weakly.
#pragma once

#include <memory>

namespace game {

template <class T>
std::shared_ptr<T> selfOf(T* clip) {
  return std::static_pointer_cast<T>(clip->shared_from_this());
}

}  // namespace game
