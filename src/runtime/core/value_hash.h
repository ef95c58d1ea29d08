// A 64-bit hash built up one value at a time, for telling whether what
// decides a picture changed since the last frame. Not kept anywhere: it
// only has to be the same within one run.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "runtime/core/geom.h"

namespace rt {

class ValueHash {
 public:
  explicit ValueHash(std::uint64_t seed = 0xcbf29ce484222325ULL) : h_(seed) {}
  ValueHash& add(std::uint64_t v) {
    h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ULL;
    h_ ^= h_ >> 29;
    return *this;
  }
  ValueHash& add(double v) { return add(std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v)); }
  ValueHash& add(bool v) { return add(std::uint64_t{v}); }
  ValueHash& add(const void* p) { return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  ValueHash& add(std::string_view s) {
    add(std::uint64_t{s.size()});
    std::uint64_t word = 0;
    int n = 0;
    for (const char c : s) {
      word = (word << 8) | static_cast<unsigned char>(c);
      if (++n == 8) {
        add(word);
        word = 0;
        n = 0;
      }
    }
    if (n > 0) add(word);
    return *this;
  }
  ValueHash& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_;
};

}  // namespace rt
