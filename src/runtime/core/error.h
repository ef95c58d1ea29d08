#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// A failure the caller can report: bad asset data, an unknown class name or
// frame label, a malformed script line.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt
