// The parental gate's sum: two small addends and five different answers to
// choose from, the right one among them at a random place.
#pragma once

#include <array>

namespace rt {
class Random;
}

namespace game {

struct GateQuestion {
  static constexpr int kOptions = 5;
  // Wrong answers are drawn from 0 to this, included.
  static constexpr int kHighestOption = 98;

  int add1 = 0;
  int add2 = 0;
  int answer = 0;
  std::array<int, kOptions> options{};

  // Each addend is r x 10 rounded, plus 1 (1 to 11, the ends half as
  // likely); the wrong answers are drawn evenly and never repeat.
  static GateQuestion draw(rt::Random& random);
};

}  // namespace game
