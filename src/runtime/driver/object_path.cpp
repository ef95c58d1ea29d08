/*
 * Walks a dotted path from the stage down, one element at a time, keeping the object reached and
 * the text walked so far for messages. A name that is not found comes back as a null object with
 * the reason, while a malformed element throws, so callers must expect both.
 */
#include "runtime/driver/object_path.h"

#include <charconv>

#include "runtime/core/error.h"

namespace rt {

namespace {

// The k-th child named `e.name`, or null with what was found instead.
PathLookup nthChild(const DisplayObjectContainer& parent, const PathElement& e, const std::string& where) {
  // Counts same-named children only. With two children p1a, p1a#2 gives the second, and p1a#3
  // leaves seen at 2 for the message.
  int seen = 0;
  for (const DisplayObjectPtr& c : parent.children())
    if (c->name() == e.name && ++seen == e.index) return {c, {}};
  if (seen == 0) return {nullptr, where + " has no child \"" + e.name + "\""};
  return {nullptr,
          where + " has " + std::to_string(seen) + " children \"" + e.name + "\", not " + std::to_string(e.index)};
}

}  // namespace

PathElement parsePathElement(std::string_view text) {
  const std::size_t hash = text.rfind('#');
  // Without a # the position is npos, and substr takes the whole text.
  PathElement e{std::string(text.substr(0, hash)), 1, hash != std::string_view::npos};
  if (e.name.empty()) throw Error("empty name");
  if (!e.counted) return e;
  const std::string_view k = text.substr(hash + 1);
  auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), e.index);
  // The end check rejects trailing characters, as in 2x.
  if (k.empty() || ec != std::errc{} || end != k.data() + k.size() || e.index < 1)
    throw Error("k in " + e.name + "#k must be a whole number from 1, got \"" + std::string(k) + "\"");
  return e;
}

PathLookup findObject(Runtime& runtime, std::string_view path) {
  DisplayObjectPtr current;
  std::string walked;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = path.find('.', start);
    const std::string_view text =
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const PathElement e = parsePathElement(text);
    // Both words are special only as an uncounted first element: root#1 or stage.root looks for a
    // child of the stage named root.
    if (!current && !e.counted && e.name == "stage") {
      current = runtime.stagePtr();
    } else if (!current && !e.counted && e.name == "root") {
      current = runtime.root();
      if (!current) return {nullptr, "the stage has no main clip"};
    } else {
      auto* container = current ? dynamic_cast<DisplayObjectContainer*>(current.get()) : &runtime.stage();
      if (!container) return {nullptr, walked + " has no child \"" + e.name + "\""};
      PathLookup next = nthChild(*container, e, current ? walked : "the stage");
      if (!next.object) return next;
      current = std::move(next.object);
    }
    walked += walked.empty() ? std::string(text) : "." + std::string(text);
    if (dot == std::string_view::npos) return {current, {}};
    start = dot + 1;
  }
}

}  // namespace rt
