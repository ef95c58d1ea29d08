/*
 * Parses JSON text into a Record and turns parser failures into JsonError. readJson() gives the
 * parser a Tracker, which sees the parse events before the caller's callback and keeps a stack of
 * the open objects and lists. That stack still stands when parsing fails, so where() can name the
 * key; malformed text gets a line and column instead.
 */
#include "runtime/core/json_text.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

// A type of its own because its message already holds where(); the general handler would append
// the key a second time.
struct TooDeep : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Follows the open objects and lists, so that a failure can name the key
// being read and a document cannot nest without end.
class Tracker {
 public:
  explicit Tracker(const JsonCallback& also) : also_(also) {}

  bool operator()(int depth, Record::parse_event_t event, Record& parsed) {
    using E = Record::parse_event_t;
    if (event == E::object_start || event == E::array_start) {
      if (levels_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
        throw TooDeep("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" + where());
      levels_.push_back({event == E::object_start, {}});
    }
    if (event == E::key && !levels_.empty()) levels_.back().key = parsed.get<std::string>();
    if ((event == E::object_end || event == E::array_end) && !levels_.empty()) levels_.pop_back();
    // An empty callback has to count as true, because false makes the parser discard the value.
    return also_ ? also_(depth, event, parsed) : true;
  }

  // " at key \"k\"" for the innermost object being read, or "".
  std::string where() const {
    // Lists are passed over: within {"a": [1, the innermost level is a list, so the key comes from
    // the object around it.
    const auto it = std::find_if(levels_.rbegin(), levels_.rend(), [](const Level& l) { return l.object; });
    if (it == levels_.rend() || it->key.empty()) return "";
    return " at key " + Record(it->key).dump(-1, ' ', false, Record::error_handler_t::replace);
  }

 private:
  struct Level {
    bool object = true;
    std::string key;
  };
  const JsonCallback& also_;
  std::vector<Level> levels_;
};

// nlohmann's messages start with "[json.exception.KIND.N] "; the rest is ours.
std::string plain(const std::exception& e) {
  std::string s = e.what();
  if (s.starts_with("[json.exception.")) {
    const auto end = s.find("] ");
    if (end != std::string::npos) s.erase(0, end + 2);
  }
  return s;
}

std::string syntaxMessage(const Record::parse_error& e, std::string_view text) {
  const std::size_t pos = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < pos; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  std::string detail = plain(e);
  const std::size_t cut = detail.find(": ", detail.find("parse error"));
  if (cut != std::string::npos) detail = detail.substr(cut + 2);
  return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(pos - lineStart + 1) + ": " +
         detail;
}

}  // namespace

Record readJson(std::string_view text, const std::string& source, const JsonCallback& callback) {
  Tracker tracker(callback);
  try {
    // By reference, since the parser would otherwise fill a copy and where() would see an empty
    // stack in the handlers below.
    return Record::parse(text, std::ref(tracker));
  } catch (const Error&) {
    throw;
  } catch (const TooDeep& e) {
    throw JsonError(source, e.what());
  } catch (const Record::parse_error& e) {
    throw JsonError(source, syntaxMessage(e, text));
  } catch (const std::exception& e) {
    throw JsonError(source, plain(e) + tracker.where());
  } catch (...) {
    throw JsonError(source, "unreadable JSON" + tracker.where());
  }
}

std::optional<Record> tryReadJson(std::string_view text) {
  try {
    return readJson(text, "");
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace rt
