// The analytics module: each event becomes one JSON line in the user's
// state directory. Nothing leaves the device.
#include <cstdlib>
#include <exception>

#include "analytics/event_line.h"
#include "analytics/state_file.h"
#include "runtime/platform/module_abi.h"

namespace {

// Results other than 0, so a caller's log tells the failures apart.
enum Result : int {
  kOk = 0,
  kNoName = 1,
  kBadEvent = 2,  // name not UTF-8, or parameters not a JSON object
  kNoStateDirectory = 3,
  kCannotCreateDirectory = 4,
  kNotWritten = 5,
  kInternal = 6,
};

int logEvent(const char* name, const char* paramsJson) {
  if (!name) return kNoName;
  const auto line = analytics::eventLine(analytics::isoTimeUtc(std::chrono::system_clock::now()), name, paramsJson);
  if (!line) return kBadEvent;
  const auto directory = analytics::stateDirectory([](const char* key) { return std::getenv(key); });
  if (!directory) return kNoStateDirectory;
  switch (analytics::appendToRecord(*directory, *line)) {
    case analytics::AppendResult::ok:
      return kOk;
    case analytics::AppendResult::noDirectory:
      return kCannotCreateDirectory;
    case analytics::AppendResult::notWritten:
      return kNotWritten;
  }
  return kInternal;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int shapewalk_log_event(const char* name, const char* params_json) {
  // Nothing may unwind into the app.
  try {
    return logEvent(name, params_json);
  } catch (...) {
    return kInternal;
  }
}
