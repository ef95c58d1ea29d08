// Turning caller-given delays into the scheduler's whole milliseconds, and
// the catch-up rule that repeating timers share.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace rt {

// A delay from now in whole milliseconds: rounded to the nearest one, so a
// sub-millisecond delay means "the next timer turn"; negative counts as 0.
// Throws rt::Error naming `what` for NaN or infinity.
[[nodiscard]] std::int64_t delayMs(double ms, std::string_view what);
// The period of a repeating timer: as delayMs, but at least 1 ms so that a
// timer can never keep the clock from moving.
[[nodiscard]] std::int64_t periodMs(double ms, std::string_view what);

// The next due time of a repeating timer that was due at `due` and runs at
// `now`: one period on from the nominal time, with the periods that a late
// turn missed skipped rather than made up.
[[nodiscard]] std::int64_t nextPeriodDue(std::int64_t due, std::int64_t period, std::int64_t now);

// True when the pointer was made from an object, even one that is gone; a
// default-made one means "no owner".
[[nodiscard]] bool hasOwner(const std::weak_ptr<const void>& owner);

}  // namespace rt
