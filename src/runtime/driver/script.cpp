/*
 * Turns one line of script text into a typed command, or throws Error before anything is run. The
 * comment is cut off, the rest is split into words, and the first word picks the branch in
 * parseLine() that checks the word count and then converts each argument. While parsing, the words
 * are views into the caller's line; the finished command holds its own strings, so it may outlive
 * that line. No state passes from one line to the next.
 */
#include "runtime/driver/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "runtime/assets/library_reader.h"
#include "runtime/core/error.h"
#include "runtime/driver/object_path.h"

namespace rt::script {

namespace {

// std::isspace is undefined for negative values other than EOF, and a plain char may be negative
// for non-ASCII bytes, hence the cast.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts the line at the first word that starts with '#', so that '#' inside a
// word (a regex, a colour) is kept.
std::string_view stripComment(std::string_view line) {
  // "wait 5 # pause" becomes "wait 5 ", while "until 5 a#b" is kept whole because no space
  // precedes the '#'.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

// The words of a line, each with the rest of the line from it on (for the
// arguments that run to the end of the line).
struct Words {
  // Both vectors have the same length and hold views, so the line must outlive this object. For
  // "expect a label two words", words[3] is "two" and rest[3] is "two words".
  std::vector<std::string_view> words;
  std::vector<std::string_view> rest;

  explicit Words(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && isSpace(line[i])) ++i;
      // Spaces at the end of the line lead here; without the break an empty word would be added.
      if (i == line.size()) break;
      std::size_t j = i;
      while (j < line.size() && !isSpace(line[j])) ++j;
      words.push_back(line.substr(i, j - i));
      rest.push_back(trim(line.substr(i)));
      i = j;
    }
  }
  std::size_t size() const { return words.size(); }
};

Error usage(std::string_view command, std::string_view form) {
  return Error(std::string(command) + ": expected " + std::string(form));
}

// The count includes the command word itself, so "wait MS" needs 2. The line must have at least
// one word, since the message starts with it.
void expectCount(const Words& w, std::size_t count, std::string_view form) {
  if (w.size() != count) throw usage(w.words[0], form);
}

// Both bounds are inclusive. The number has to fill the whole text, so "12ms", "1.5" and "+3" are
// refused, and a value too big for 64 bits gets the same "whole number" message.
std::int64_t wholeNumber(std::string_view command, std::string_view what, std::string_view text,
                         std::int64_t least, std::int64_t most) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size())
    throw Error(std::string(command) + ": " + std::string(what) + " must be a whole number, got \"" +
                std::string(text) + "\"");
  if (v < least)
    throw Error(std::string(command) + ": " + std::string(what) + " must be at least " + std::to_string(least) +
                ", got " + std::string(text));
  if (v > most)
    throw Error(std::string(command) + ": " + std::string(what) + " must be at most " + std::to_string(most) +
                ", got " + std::string(text));
  return v;
}

// The cast loses nothing, because both bounds are ints and the value has been checked against
// them.
int smallNumber(std::string_view command, std::string_view what, std::string_view text, int least, int most) {
  return static_cast<int>(wholeNumber(command, what, text, least, most));
}

// Groups open at once; a '(' inside a bracket expression counts too, which
// errs on the safe side.
int regexDepth(std::string_view re) {
  // "a(b(c)d)" gives 2. A backslash skips the character after it, so an escaped parenthesis does
  // not count. The depth stops at 0 because an unmatched ')' would otherwise hide groups that open
  // later: ")((" still gives 2.
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < re.size(); ++i) {
    if (re[i] == '\\')
      ++i;
    else if (re[i] == '(')
      deepest = std::max(deepest, ++depth);
    else if (re[i] == ')')
      depth = std::max(0, depth - 1);
  }
  return deepest;
}

std::optional<double> parseReal(std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // std::from_chars also accepts "inf" and "nan", so finiteness is tested separately.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

double coordinate(std::string_view command, std::string_view what, std::string_view text) {
  if (auto v = parseReal(text)) return *v;
  throw Error(std::string(command) + ": " + std::string(what) + " must be a number, got \"" + std::string(text) + "\"");
}

// Checks each element between dots but returns the text unchanged. For "a.b" it checks "a" and
// "b"; for "a." it also checks the empty element after the dot. A parse error is thrown again with
// the command and the whole path in front.
std::string path(std::string_view command, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
    try {
      (void)parsePathElement(text.substr(start, end - start));
    } catch (const Error& e) {
      throw Error(std::string(command) + ": bad path \"" + std::string(text) + "\" (" + e.what() + ")");
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return std::string(text);
}

// Read in both directions, by parseExpect() from name to property and by propertyName() back, so
// error messages spell a property as scripts do. A new property needs an entry here and a larger
// array size.
constexpr std::array<std::pair<std::string_view, Property>, 11> kProperties{{
    {"exists", Property::Exists},
    {"visible", Property::Visible},
    {"alpha", Property::Alpha},
    {"x", Property::X},
    {"y", Property::Y},
    {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY},
    {"rotation", Property::Rotation},
    {"frame", Property::Frame},
    {"label", Property::Label},
    {"class", Property::Class},
}};

Expect parseExpect(const Words& w) {
  constexpr std::string_view form = "PATH PROPERTY VALUE";
  // Three words are enough to look up the property; how many more are needed depends on it and is
  // checked per case below.
  if (w.size() < 3) throw usage("expect", form);
  Expect e;
  e.path = path("expect", w.words[1]);
  bool known = false;
  for (const auto& [name, prop] : kProperties)
    if (name == w.words[2]) {
      e.property = prop;
      known = true;
    }
  if (!known) throw Error("expect: unknown property \"" + std::string(w.words[2]) + "\"");
  switch (e.property) {
    case Property::Label:
    case Property::Class:
      // Labels may hold spaces: the value is the rest of the line; "" is the empty label.
      if (w.size() < 4) throw usage("expect", e.property == Property::Label ? "PATH label LABEL (\"\" for none)" : form);
      e.value = std::string(w.rest[3]);
      // Only a value that is exactly two quote characters means empty. Quotes in any other value
      // stay part of it.
      if (e.value == "\"\"") e.value.clear();
      break;
    case Property::Exists:
    case Property::Visible:
      expectCount(w, 4, form);
      e.value = std::string(w.words[3]);
      if (e.value != "true" && e.value != "false")
        throw Error("expect: " + std::string(w.words[2]) + " is true or false, got \"" + e.value + "\"");
      break;
    case Property::Frame:
      expectCount(w, 4, form);
      // Writing the parsed number back normalises it: "007" becomes "7", the form in which
      // readProperty() gives a frame, so the later text comparison can match.
      e.value = std::to_string(smallNumber("expect", "frame", w.words[3], 1, assets::kMaxFrames));
      break;
    default:
      expectCount(w, 4, form);
      e.value = std::string(w.words[3]);
      // Called only for its check, so that a bad number fails while parsing. The text is kept as
      // written and converted again when it is compared.
      coordinate("expect", w.words[2], w.words[3]);
      break;
  }
  return e;
}

Until parseUntil(const Words& w) {
  if (w.size() < 3) throw usage("until", "MS REGEX");
  Until u;
  u.ms = wholeNumber("until", "MS", w.words[1], 0, kMaxWaitMs);
  u.source = std::string(w.rest[2]);
  // Length and nesting are tested before the pattern is built, because building it already
  // recurses into the groups.
  if (u.source.size() > kMaxRegexLength)
    throw Error("until: regular expression longer than " + std::to_string(kMaxRegexLength) + " characters");
  if (regexDepth(u.source) > kMaxRegexDepth)
    throw Error("until: regular expression nested deeper than " + std::to_string(kMaxRegexDepth) + " levels");
  // Converted to Error so that a bad pattern is reported like other malformed commands, with the
  // command named.
  try {
    u.pattern = std::regex(u.source, std::regex::extended);
  } catch (const std::regex_error& e) {
    throw Error("until: bad regular expression \"" + u.source + "\": " + e.what());
  }
  return u;
}

Pointer parsePointer(const Words& w, Pointer::Action action) {
  // The count is checked first because the next line indexes words 1 and 2. Errors carry the
  // command actually typed, as four commands share this function.
  expectCount(w, 3, "X Y");
  return {action, {coordinate(w.words[0], "X", w.words[1]), coordinate(w.words[0], "Y", w.words[2])}};
}

}  // namespace

std::string_view propertyName(Property p) {
  for (const auto& [name, prop] : kProperties)
    if (prop == p) return name;
  return "?";
}

// In each branch the word count is settled before the arguments are indexed. Command names are
// matched exactly, including case.
std::optional<Command> parseLine(std::string_view line) {
  const Words w(stripComment(line));
  if (w.size() == 0) return std::nullopt;
  const std::string_view cmd = w.words[0];
  if (cmd == "wait") {
    expectCount(w, 2, "MS");
    return Wait{wholeNumber(cmd, "MS", w.words[1], 0, kMaxWaitMs)};
  }
  if (cmd == "frames") {
    expectCount(w, 2, "N");
    return Frames{smallNumber(cmd, "N", w.words[1], 0, kMaxFrames)};
  }
  if (cmd == "press") return parsePointer(w, Pointer::Action::Press);
  if (cmd == "move") return parsePointer(w, Pointer::Action::Move);
  if (cmd == "release") return parsePointer(w, Pointer::Action::Release);
  if (cmd == "tap") {
    // The number of words decides the meaning: "tap a.b" taps an object by path and "tap 10 20"
    // taps a stage point.
    if (w.size() == 2) return TapPath{path(cmd, w.words[1])};
    if (w.size() != 3) throw usage(cmd, "X Y or PATH");
    return parsePointer(w, Pointer::Action::Tap);
  }
  if (cmd == "drag") {
    if (w.size() != 3 && w.size() != 4) throw usage(cmd, "PATH1 PATH2 [STEPS]");
    Drag d{path(cmd, w.words[1]), path(cmd, w.words[2])};
    // Without a fourth word the step count keeps the default from Drag.
    if (w.size() == 4) d.steps = smallNumber(cmd, "STEPS", w.words[3], 1, kMaxDragSteps);
    return d;
  }
  if (cmd == "resize") {
    expectCount(w, 3, "W H");
    return Resize{smallNumber(cmd, "W", w.words[1], 1, kMaxStageSide), smallNumber(cmd, "H", w.words[2], 1, kMaxStageSide)};
  }
  if (cmd == "deactivate" || cmd == "activate") {
    if (w.size() != 1) throw Error(std::string(cmd) + ": takes no arguments");
    if (cmd == "activate") return Activate{};
    return Deactivate{};
  }
  if (cmd == "until") return parseUntil(w);
  if (cmd == "expect") return parseExpect(w);
  if (cmd == "dump") {
    if (w.size() > 2) throw usage(cmd, "[PATH]");
    // Dump{} keeps its default path, so a bare "dump" starts at the stage.
    return w.size() == 2 ? Dump{path(cmd, w.words[1])} : Dump{};
  }
  if (cmd == "snapshot") {
    if (w.size() < 2) throw usage(cmd, "FILE");
    // Takes the rest of the line, so a file name may contain spaces.
    return Snapshot{std::string(w.rest[1])};
  }
  throw Error("unknown command \"" + std::string(cmd) + "\"");
}

}  // namespace rt::script
