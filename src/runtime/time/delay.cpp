/*
 * Stateless helpers that round and clamp delays, find a repeating timer's next beat and tell an
 * absent owner from an expired one.
 */
#include "runtime/time/delay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/core/error.h"

namespace rt {

namespace {

// About 292 years; keeps the conversion to an integer defined.
constexpr double kMaxMs = 9.0e15;

}  // namespace

std::int64_t delayMs(double ms, std::string_view what) {
  if (!std::isfinite(ms)) throw Error(std::string(what) + ": delay must be a finite number of milliseconds");
  return static_cast<std::int64_t>(std::llround(std::clamp(ms, 0.0, kMaxMs)));
}

std::int64_t periodMs(double ms, std::string_view what) { return std::max<std::int64_t>(1, delayMs(ms, what)); }

// With due 100, period 50 and now 230, next is 150 and the result 250. A turn at exactly 150 gives
// 200, so the result lies after now. The period must not be 0, as it is a divisor.
std::int64_t nextPeriodDue(std::int64_t due, std::int64_t period, std::int64_t now) {
  const std::int64_t next = due + period;
  if (next > now) return next;
  return next + ((now - next) / period + 1) * period;
}

// An expired pointer still refers to its control block, which owner_before compares; expired()
// alone could not tell it from an empty one.
bool hasOwner(const std::weak_ptr<const void>& owner) {
  const std::weak_ptr<const void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}

}  // namespace rt
