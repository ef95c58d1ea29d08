/*
 * Plays a script line by line: each line is parsed into a command, std::visit picks the run
 * overload for its type, and a standard exception ends the run as a ScriptFailure with the line
 * number. Commands work on the runtime's clock, pointer and objects. Lines the runtime traces come
 * back through onTrace, which writes them and, during an until, tests them against the watched
 * pattern; watch_ and matched_ carry the request and its result between the two.
 */
#include "runtime/driver/headless_driver.h"

#include <algorithm>
#include <exception>

#include "runtime/core/error.h"
#include "runtime/driver/object_path.h"
#include "runtime/driver/object_report.h"
#include "runtime/net/http.h"
#include "runtime/platform/url_opener.h"
#include "runtime/render/snapshot.h"

namespace rt {

HeadlessDriver::HeadlessDriver(Runtime& runtime, std::istream& script, TraceWriter& trace)
    : runtime_(runtime), script_(script), trace_(trace) {
  runtime_.setTraceSink([this](const std::string& line) { onTrace(line); });
  // A scripted run is the same on every machine: it never reaches the
  // network, and every request fails at once.
  runtime_.get<Http>().useBackend(std::make_unique<OfflineHttpBackend>());
  // Nor does it start a browser: the trace's "url" line is the whole outcome.
  runtime_.get<UrlOpener>().setLauncher(
      [](const std::string&) { return UrlOpener::Launched{.ok = true, .error = {}}; });
}

// The sink captures this, so it must be removed before the driver goes.
HeadlessDriver::~HeadlessDriver() { runtime_.setTraceSink(nullptr); }

void HeadlessDriver::onTrace(const std::string& line) {
  trace_.write(line);
  if (watch_ && !matched_ && std::regex_search(line, *watch_)) matched_ = true;
}

std::optional<ScriptFailure> HeadlessDriver::run() {
  std::string line;
  int number = 0;
  while (std::getline(script_, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      // A line that yields no command is skipped but still counted, so the reported number matches
      // the script.
      if (auto command = script::parseLine(line)) execute(*command);
    } catch (const std::exception& e) {
      trace_.flush();
      return ScriptFailure{number, e.what()};
    }
    trace_.flush();
  }
  trace_.flush();
  return std::nullopt;
}

void HeadlessDriver::execute(const script::Command& command) {
  std::visit([this](const auto& c) { run(c); }, command);
}

DisplayObjectPtr HeadlessDriver::require(const std::string& path) const {
  PathLookup found = findObject(runtime_, path);
  if (!found.object) throw Error("no object at " + path + ": " + found.missing);
  return found.object;
}

Point HeadlessDriver::centreOf(const std::string& path) const { return require(path)->stageBounds().center(); }

void HeadlessDriver::touch(std::string_view action, Point p) {
  // Traced first, so the touch line stands before the lines its handlers write.
  runtime_.trace("touch", std::string(action) + " " + compactNumber(p.x) + " " + compactNumber(p.y));
  if (action == "press")
    runtime_.press(p);
  else if (action == "move")
    runtime_.move(p);
  else
    runtime_.release(p);
}

void HeadlessDriver::run(const script::Wait& c) { runtime_.advanceBy(c.ms); }

void HeadlessDriver::run(const script::Frames& c) { runtime_.runFrames(c.count); }

void HeadlessDriver::run(const script::Pointer& c) {
  using A = script::Pointer::Action;
  switch (c.action) {
    case A::Press:
      touch("press", c.at);
      break;
    case A::Move:
      touch("move", c.at);
      break;
    case A::Release:
      touch("release", c.at);
      break;
    case A::Tap:
      touch("press", c.at);
      touch("release", c.at);
      break;
  }
}

void HeadlessDriver::run(const script::TapPath& c) {
  // Taken once, so the release lands where the press did even if the object moves in between.
  const Point at = centreOf(c.path);
  touch("press", at);
  touch("release", at);
}

void HeadlessDriver::run(const script::Drag& c) {
  // Both ends are taken when the drag starts: the dragged object follows the
  // finger, and the line to the target stays straight.
  const Point from = centreOf(c.from);
  const Point to = centreOf(c.to);
  touch("press", from);
  // One frame runs before each move. With 4 steps from x 0 to 100 the moves go to 25, 50, 75 and
  // 100, so the last is already at the target when the release comes.
  for (int i = 1; i <= c.steps; ++i) {
    runtime_.runFrames(1);
    const double t = static_cast<double>(i) / c.steps;
    touch("move", {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  touch("release", to);
}

void HeadlessDriver::run(const script::Resize& c) { runtime_.resize(c.width, c.height); }

void HeadlessDriver::run(const script::Deactivate&) { runtime_.deactivate(); }

void HeadlessDriver::run(const script::Activate&) { runtime_.activate(); }

void HeadlessDriver::run(const script::Until& c) {
  const std::int64_t deadline = runtime_.now() + c.ms;
  // The pattern belongs to the command, so the pointer must be cleared on both ways out; resetting
  // matched_ keeps earlier lines from counting.
  watch_ = &c.pattern;
  matched_ = false;
  // Step to each due time (a timer or a frame) so that the clock stops at the
  // moment the line was written. advanceTo runs everything due up to its
  // target, so each step moves the clock on.
  try {
    while (!matched_ && runtime_.now() < deadline) {
      std::int64_t next = std::min(runtime_.nextFrameTime(), deadline);
      // From 1000 with 50 ms, a timer due at 1015 and a frame at 1040, the first steps go to 1015
      // and 1040. An overdue entry gives the current time, so the clock is not asked to go back.
      if (auto due = runtime_.scheduler().nextDue(); due && *due < next) next = std::max(*due, runtime_.now());
      runtime_.advanceTo(next);
    }
  } catch (...) {
    watch_ = nullptr;
    throw;
  }
  watch_ = nullptr;
  // A line written at the deadline itself still counts.
  if (!matched_)
    throw Error("until: no trace line matched \"" + c.source + "\" within " + std::to_string(c.ms) + " ms");
}

void HeadlessDriver::run(const script::Expect& c) {
  DisplayObjectPtr obj = findObject(runtime_, c.path).object;
  // For Exists a missing object is a valid answer, passed on as null; otherwise require throws the
  // message that says which name is missing.
  if (!obj && c.property != script::Property::Exists) require(c.path);
  const std::string what = "expect " + c.path + " " + std::string(script::propertyName(c.property));
  std::optional<std::string> have;
  try {
    have = mismatch(obj.get(), c.property, c.value);
  } catch (const Error& e) {
    throw Error(what + ": " + e.what());
  }
  if (!have) return;
  const bool quote = c.property == script::Property::Label;
  throw Error(what + ": want " + (quote ? "\"" + c.value + "\"" : c.value) + ", got " + *have);
}

void HeadlessDriver::run(const script::Dump& c) {
  DisplayObjectPtr top = require(c.path);
  // The last element names the top: root.game.box#2 gives box#2, and a path without a dot is used
  // whole.
  const std::size_t dot = c.path.rfind('.');
  const std::string name = dot == std::string::npos ? c.path : c.path.substr(dot + 1);
  for (const std::string& line : dumpTree(*top, name)) runtime_.trace("dump", line);
}

void HeadlessDriver::run(const script::Snapshot& c) {
  try {
    writeStagePng(runtime_, c.file);
  } catch (const std::exception& e) {
    throw Error("snapshot " + c.file + ": " + e.what());
  }
}

}  // namespace rt
