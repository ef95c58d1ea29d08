/*
 * Checks LuoEvent, a clip that plays two parts in turn: luo first, then mv after a pause. The
 * tests start the clip, advance the clock until a state is reached and compare the ordered log of
 * what the clip asked of its world. Visibility, frame numbers and log entries are checked together
 * at each stage, because their order is what matters.
 */
#include "game/clips/worlds/cue_events.h"
#include "watch_events/watch_fixture.h"

namespace watch_test {
namespace {

using game::LuoEvent;

class LuoTest : public WatchTest {
 protected:
  void SetUp() override {
    clip = place<LuoEvent>("LuoEvent");
    luo = clip->child<rt::MovieClip>("luo");
    mv = clip->child<rt::MovieClip>("mv");
  }
  // Looked up again for each test, once the clip is placed.
  std::shared_ptr<LuoEvent> clip;
  std::shared_ptr<rt::MovieClip> luo, mv;
};

TEST_F(LuoTest, BothPartsWaitHiddenAndStoppedEvenAfterASecondInit) {
  // The second round repeats the checks after the init() at the end of the first, so a repeated
  // init must neither show nor start a part.
  for (int run = 0; run < 2; ++run) {
    for (const auto& part : {luo, mv}) {
      EXPECT_FALSE(part->visible()) << part->name();
      EXPECT_FALSE(part->isPlaying()) << part->name();
    }
    rt.advanceBy(5000);
    EXPECT_EQ(luo->currentFrame(), 1);
    EXPECT_EQ(mv->currentFrame(), 1);
    rt.call([&] { clip->init(); });
  }
  EXPECT_TRUE(ordered().empty());
}

TEST_F(LuoTest, TheRabbitStaysHiddenFromWorkUntilAfterTheWorldHasReacted) {
  std::int64_t luoOverAt = -1;
  // Notes when the first part ends; the pause is measured from here. -1 means not yet.
  luo->addEventListener(game::cue_event::kOver, rt::ListenerKey::of(this, 1),
                        [&](rt::Event&) { luoOverAt = rt.now(); });
  start(clip);
  EXPECT_FALSE(rabbit->visible());
  EXPECT_TRUE(luo->visible());
  EXPECT_TRUE(luo->isPlaying());

  // luo's "over" at its 36: mv shows at once and waits 2 s.
  ASSERT_TRUE(advanceUntil([&] { return luoOverAt >= 0; }, 5000));
  EXPECT_EQ(luo->currentFrame(), 36);
  EXPECT_TRUE(mv->visible());
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_TRUE(ordered().empty());

  ASSERT_TRUE(advanceUntil([&] { return mv->isPlaying(); }, 3000));
  EXPECT_GE(rt.now() - luoOverAt, 2000);
  // The pause may overrun by one frame at most.
  EXPECT_LE(rt.now() - luoOverAt, 2000 + frameMs());
  // The camera request comes when mv starts to play, not when it was shown 2 s earlier.
  EXPECT_EQ(ordered(), Strings{"adjustByMc(rect)"});
  EXPECT_EQ(world->adjustAim, mv->getChildByName("rect"));
  EXPECT_FALSE(luo->visible()) << "luo hid itself at its 60";
  EXPECT_FALSE(rabbit->visible());

  // mv's first "over" at 201: "done" while the rabbit is hidden and the
  // clip shown; then the rabbit shows and the clip hides, in its layer.
  ASSERT_TRUE(advanceUntil([&] { return clip->finished(); }, 15000));
  EXPECT_EQ(mv->currentFrame(), 201);
  EXPECT_TRUE(rabbit->visible());
  EXPECT_FALSE(clip->visible());
  EXPECT_EQ(clip->parent(), layer.get());

  rt.advanceBy(30000);
  EXPECT_EQ(ordered(), (Strings{"adjustByMc(rect)", "done rabbit hidden, clip shown"}))
      << "one \"done\", no analytics, no zoom; the world ends the pan itself";
  // mv rests one frame past its "over", even after another 30 s.
  EXPECT_EQ(mv->currentFrame(), 202);
}

}  // namespace
}  // namespace watch_test
