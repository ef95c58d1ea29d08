// Runs a script against a runtime on its virtual clock: reads one command,
// runs it, flushes the trace, then reads the next, so that the script may
// arrive through a pipe while the game runs. Trace lines of the runtime go
// to the writer while the driver exists, with the driver's own "touch" and
// "dump" lines among them. The run has no network: the HTTP service's
// requests all fail at once; and addresses it opens start no browser.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/driver/script.h"
#include "runtime/driver/trace_writer.h"

namespace rt {

struct ScriptFailure {
  int line = 0;
  std::string message;
};

class HeadlessDriver {
 public:
  HeadlessDriver(Runtime& runtime, std::istream& script, TraceWriter& trace);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Runs to the end of the script, or stops at the first command that fails
  // (unknown or malformed, an unmet expect, an until that timed out, a path
  // that names nothing). The trace is flushed either way.
  [[nodiscard]] std::optional<ScriptFailure> run();

 private:
  void execute(const script::Command& command);
  void run(const script::Wait& c);
  void run(const script::Frames& c);
  void run(const script::Pointer& c);
  void run(const script::TapPath& c);
  void run(const script::Drag& c);
  void run(const script::Resize& c);
  void run(const script::Deactivate& c);
  void run(const script::Activate& c);
  void run(const script::Until& c);
  void run(const script::Expect& c);
  void run(const script::Dump& c);
  void run(const script::Snapshot& c);

  void onTrace(const std::string& line);
  DisplayObjectPtr require(const std::string& path) const;
  Point centreOf(const std::string& path) const;
  void touch(std::string_view action, Point p);

  Runtime& runtime_;
  std::istream& script_;
  TraceWriter& trace_;
  const std::regex* watch_ = nullptr;  // the pattern an `until` waits for
  bool matched_ = false;
};

}  // namespace rt
