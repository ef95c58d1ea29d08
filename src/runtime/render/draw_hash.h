// A 64-bit hash of what decides an object's pixels, shared by the damage
// tracker and the still-art cache.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/core/display_object.h"
#include "runtime/core/graphics.h"
#include "runtime/core/text_field.h"

namespace rt::draw {

// FNV-1a over the bytes, one value at a time.
class Hash {
 public:
  explicit Hash(std::uint64_t seed = 0xcbf29ce484222325ULL) : h_(seed) {}
  Hash& add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xFF;
      h_ *= 0x100000001b3ULL;
    }
    return *this;
  }
  Hash& add(double v) { return add(std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v)); }
  Hash& add(bool v) { return add(std::uint64_t{v}); }
  Hash& add(const void* p) { return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  Hash& add(std::string_view s) {
    add(std::uint64_t{s.size()});
    for (const char c : s) {
      h_ ^= static_cast<unsigned char>(c);
      h_ *= 0x100000001b3ULL;
    }
    return *this;
  }
  Hash& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_;
};

void addGlow(Hash& h, const std::optional<GlowFilter>& g);
void addPrimitive(Hash& h, const Primitive& p);
void addText(Hash& h, const TextField& t);

}  // namespace rt::draw
