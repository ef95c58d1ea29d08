// The headless driver's script language: one command a line, parsed into a
// typed command before it runs. A word that starts with '#' begins a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/core/geom.h"

namespace rt::script {

// Bounds on what one command may ask for, so that a script from a pipe ends
// and stays within memory: sides as `--size` allows, at most an hour of game
// time per wait (about half a minute of a debug build), and regexes that the
// standard library's recursive compiler and matcher handle safely.
inline constexpr int kMaxStageSide = 16384;
inline constexpr std::int64_t kMaxWaitMs = 3'600'000;
inline constexpr int kMaxFrames = 86'400;  // an hour at 24 frames a second
inline constexpr int kMaxDragSteps = 1'000;
inline constexpr std::size_t kMaxRegexLength = 1'000;
inline constexpr int kMaxRegexDepth = 200;

struct Wait {
  std::int64_t ms = 0;
};
struct Frames {
  int count = 0;
};
// press, move, release and tap at a stage point.
struct Pointer {
  enum class Action { Press, Move, Release, Tap };
  Action action = Action::Tap;
  Point at;
};
struct TapPath {
  std::string path;
};
struct Drag {
  std::string from;
  std::string to;
  int steps = 10;
};
struct Resize {
  int width = 0;
  int height = 0;
};
struct Deactivate {};
struct Activate {};
struct Until {
  std::int64_t ms = 0;
  std::string source;
  std::regex pattern;
};

enum class Property { Exists, Visible, Alpha, X, Y, ScaleX, ScaleY, Rotation, Frame, Label, Class };
struct Expect {
  std::string path;
  Property property = Property::Exists;
  std::string value;  // checked against the property's type when parsed
};
struct Dump {
  std::string path = "stage";
};
struct Snapshot {
  std::string file;
};

using Command = std::variant<Wait, Frames, Pointer, TapPath, Drag, Resize, Deactivate, Activate, Until, Expect, Dump,
                             Snapshot>;

// None for a blank or comment line; throws rt::Error with a message that
// names the command for anything malformed.
[[nodiscard]] std::optional<Command> parseLine(std::string_view line);

std::string_view propertyName(Property p);

}  // namespace rt::script
