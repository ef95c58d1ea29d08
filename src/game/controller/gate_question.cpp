/*
 * Draws one sum and its shuffled answers from the random source it is given, keeping no state
 * between draws. The right answer goes in first, so a wrong one can never equal it.
 */
#include "game/controller/gate_question.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/platform/random.h"

namespace game {

namespace {

// A draw of 0.04 gives 1, 0.5 gives 6 and 0.97 gives 11.
int addend(rt::Random& random) { return static_cast<int>(std::floor(random.next() * 10 + 0.5)) + 1; }

}  // namespace

GateQuestion GateQuestion::draw(rt::Random& random) {
  GateQuestion q;
  q.add1 = addend(random);
  q.add2 = addend(random);
  q.answer = q.add1 + q.add2;
  q.options[0] = q.answer;
  for (int filled = 1; filled < kOptions;) {
    const int candidate = static_cast<int>(random.next() * (kHighestOption + 1));
    const auto end = q.options.begin() + filled;
    // A repeated candidate leaves filled as it was and is drawn again.
    if (std::find(q.options.begin(), end, candidate) == end) q.options[filled++] = candidate;
  }
  // Fisher-Yates, so that the right answer is equally likely at every place.
  for (int i = kOptions - 1; i > 0; --i) {
    const int j = std::min(i, static_cast<int>(random.next() * (i + 1)));
    std::swap(q.options[i], q.options[j]);
  }
  return q;
}

}  // namespace game
