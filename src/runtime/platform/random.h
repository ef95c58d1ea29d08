// The app's one source of randomness, seedable so runs can be replayed.
#pragma once

#include <cstdint>
#include <random>

namespace rt {

class Runtime;

class Random {
 public:
  explicit Random(Runtime&) : engine_(std::random_device{}()) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  // Uniform in [0, 1).
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
