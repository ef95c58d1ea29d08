// Where the headless driver's trace goes: one line per entry, written as it
// comes and flushed when the driver says so (after every command), so that a
// program reading the other end of a pipe sees each command's lines at once.
#pragma once

#include <ostream>
#include <string_view>

namespace rt {

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  void write(std::string_view line) {
    out_ << line << '\n';
  }
  void flush() { out_.flush(); }
  // False once the stream failed (a full disk, a closed file).
  [[nodiscard]] bool good() const { return out_.good(); }

 private:
  std::ostream& out_;
};

}  // namespace rt
