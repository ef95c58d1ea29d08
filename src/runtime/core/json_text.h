// Reading JSON text that comes from outside: files, downloads, extension
// messages. Whatever goes wrong while parsing (malformed text, a number too
// large for a double, nesting too deep for the recursive code that copies
// and prints records, or anything else the parser throws) comes out as one
// JsonError that names the source and, where known, the key being read. An
// rt::Error that a caller's callback throws passes through unchanged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/error.h"
#include "runtime/core/event.h"

namespace rt {

class JsonError : public Error {
 public:
  JsonError(const std::string& source, std::string detail)
      : Error(source.empty() ? detail : source + ": " + detail), detail_(std::move(detail)) {}
  // The message without the source, for readers that phrase their own.
  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

// Far deeper than any document the game reads, far shallower than the stack.
inline constexpr int kMaxJsonDepth = 512;

// The parser's callback (nlohmann's signature): sees every event, may throw
// rt::Error to refuse the document.
using JsonCallback = std::function<bool(int depth, Record::parse_event_t event, Record& parsed)>;

// Throws JsonError, or the rt::Error that `callback` throws.
[[nodiscard]] Record readJson(std::string_view text, const std::string& source, const JsonCallback& callback = {});

// The same without exceptions: none when the text does not read.
[[nodiscard]] std::optional<Record> tryReadJson(std::string_view text);

}  // namespace rt
