/*
 * Checks delayed calls: their order within a frame, cancelling by function key or by id, and the
 * dropping of calls whose owner is gone. Each test schedules through the fixture's tweens, moves
 * the runtime's virtual clock by hand and compares the log that the callbacks wrote. Delays are in
 * seconds while the clock counts milliseconds, and calls run on frames, so one due between two
 * frames runs on the later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace {

using Strings = std::vector<std::string>;

struct World {
  Strings* log;
  rt::Runtime* runtime;
  void startWalk(int speed) { log->push_back("walk " + std::to_string(speed) + "@" + std::to_string(runtime->now())); }
  void resetS() { log->push_back("reset@" + std::to_string(runtime->now())); }
};

class DelayedCallsTest : public testing::Test {
 protected:
  // Declared first because tweens is fetched from it and world keeps a pointer to it.
  rt::Runtime runtime;
  rt::Tweens& tweens = runtime.get<rt::Tweens>();
  Strings log;
  std::shared_ptr<World> world = std::make_shared<World>(World{&log, &runtime});
};

TEST_F(DelayedCallsTest, MemberCallsRunWithTheirArgumentsAndCancelByFunction) {
  tweens.delayedCall(1, world, &World::startWalk, 20);
  tweens.delayedCall(2, world, &World::startWalk, 30);
  tweens.delayedCall(1, world, &World::resetS);
  // A plain callable under the same key goes with them.
  tweens.delayedCall(1.5, [&] { log.push_back("lambda"); }, rt::ListenerKey::of(world.get(), &World::startWalk));
  runtime.advanceTo(500);

  // The arguments take no part in the match: 20 and 30 both go, plus the lambda, which makes 3.
  // resetS has another function and survives.
  EXPECT_EQ(tweens.killDelayedCallsTo(world, &World::startWalk), 3u);
  runtime.advanceTo(3000);
  EXPECT_EQ(log, (Strings{"reset@1000"}));
}

TEST_F(DelayedCallsTest, CallsDueInOneFrameRunInDueOrderThenCreationOrder) {
  tweens.delayedCall(1.02, [&] { log.push_back("a 1020"); });
  tweens.delayedCall(1.01, [&] { log.push_back("b 1010"); });
  tweens.delayedCall(1.01, [&] { log.push_back("c 1010"); });
  runtime.advanceTo(1000);
  ASSERT_TRUE(log.empty());
  runtime.runFrames(1);  // 1041
  EXPECT_EQ(log, (Strings{"b 1010", "c 1010", "a 1020"}));
}

TEST_F(DelayedCallsTest, CallMadeByADelayedCallWaitsForTheNextFrame) {
  tweens.delayedCall(0, [&] {
    log.push_back("outer@" + std::to_string(runtime.now()));
    tweens.delayedCall(0, [&] { log.push_back("inner@" + std::to_string(runtime.now())); });
  });
  // The inner call is already due at 41 but waits for 83, so a call that reschedules itself with
  // no delay cannot hold up a frame.
  runtime.runFrames(2);
  EXPECT_EQ(log, (Strings{"outer@41", "inner@83"}));
}

TEST_F(DelayedCallsTest, CallsOfAGoneOwnerAreDroppedAndTheDefaultKeyMatchesNothing) {
  tweens.delayedCall(1, world, &World::startWalk, 20);
  tweens.delayedCall(1, [&] { log.push_back("owned lambda"); }, {}, world);
  const rt::DelayedCallId free = tweens.delayedCall(1, [&] { log.push_back("free"); });
  EXPECT_EQ(tweens.killDelayedCallsTo(rt::ListenerKey{}), 0u);
  // Drops the last strong reference, which silences both the member call and the lambda that only
  // names world as its owner.
  world.reset();
  runtime.advanceTo(1000);
  EXPECT_EQ(log, (Strings{"free"}));
  EXPECT_FALSE(tweens.delayedCallPending(free));
}

TEST_F(DelayedCallsTest, CancelById) {
  const rt::DelayedCallId id = tweens.delayedCall(1, [&] { log.push_back("cancelled"); });
  EXPECT_TRUE(tweens.delayedCallPending(id));
  EXPECT_TRUE(tweens.killDelayedCall(id));
  EXPECT_FALSE(tweens.killDelayedCall(id));
  runtime.advanceTo(2000);
  EXPECT_TRUE(log.empty());
}

}  // namespace
