/*
 * Checks the effect and music controller through the trace of the sounds it plays, on a clock that
 * the tests move by hand. Group effects play side by side, while queued ones wait until the effect
 * holding the queue has gone; both kinds are registered by sound id, so a new request replaces an
 * effect with the same id. Callbacks are written into the same record as the sound lines, which
 * makes their order and time comparable. The expected times follow from the lengths given in the
 * fixture, such as 500 ms for A and 300 ms for B.
 */
#include "game/controller/sound/sound_ctrller.h"

#include "runtime/core/error.h"
#include "shell_sound_fixture.h"

namespace {

using game::FxGroup;
using game::SoundCtrller;
using Strings = std::vector<std::string>;

struct EffectQueueTest : ShellSoundTest {
  // Fetched after the base class has made its run, so this is the controller that belongs to that
  // run.
  SoundCtrller& ctrl = SoundCtrller::getInstance();

  // The effect must be registered already. The listener sits on that one effect object, so after a
  // replacement it has to be attached again.
  void noteCompletionOf(const std::string& id) {
    ctrl.fxList().at(id)->addEventListener(rt::ev::kSoundComplete, {}, [this, id](rt::Event&) { note(id + " event"); });
  }
};

TEST_F(EffectQueueTest, PlaysCountedThenCallbackThenCompletionEvent) {
  ctrl.showFx("A", 2, noting("A callback"), FxGroup::group);
  noteCompletionOf("A");
  // Two plays of 500 ms end at 1000. The remaining second would reveal a third play or a repeated
  // callback.
  run.rt.advanceBy(2000);
  EXPECT_EQ(record,
            (Strings{"play fx A loops=1 start=0 vol=1 @0", "end fx A @500", "play fx A loops=1 start=0 vol=1 @500",
                     "end fx A @1000", "A callback @1000", "A event @1000"}));
  EXPECT_FALSE(ctrl.hasFx("A"));
}

TEST_F(EffectQueueTest, EndlessEffectRepeatsUntilReplacedAndNeverCallsBack) {
  // A count of 0 means endless. Starting at 100 of 300 ms leaves 200 ms per play, so after 1000 ms
  // five are done and the sixth has just begun.
  ctrl.showFx("B", 0, noting("B callback"), FxGroup::group, {}, 100);
  run.rt.advanceBy(1000);  // five plays of 200 ms from the offset
  ASSERT_TRUE(ctrl.hasFx("B"));
  EXPECT_EQ(ctrl.fxList().at("B")->playsDone(), 5);
  EXPECT_EQ(countOf("play fx B loops=1 start=100"), 6);
  ctrl.showFx("B", 1, {}, FxGroup::group);
  run.rt.advanceBy(1000);
  EXPECT_EQ(countOf("B callback"), 0);
  EXPECT_FALSE(ctrl.hasFx("B"));
}

TEST_F(EffectQueueTest, GroupEffectsPlayTogetherAndTheSameIdReplaces) {
  ctrl.showFx("A", 1, noting("first A"), FxGroup::group);
  ctrl.showFx("G", 1, {}, FxGroup::group);
  run.rt.advanceBy(200);
  EXPECT_EQ(playing(), (Strings{"fx A", "fx G"}));
  const auto mark = record.size();
  ctrl.showFx("A", 1, noting("second A"), FxGroup::group);
  // The new play starts before the old one is stopped, which also puts the new A behind G in the
  // list of channels.
  EXPECT_EQ(recordSince(mark), (Strings{"play fx A loops=1 start=0 vol=1 @200", "stop fx A @200"}));
  EXPECT_EQ(playing(), (Strings{"fx G", "fx A"}));
  run.rt.advanceBy(1000);
  EXPECT_EQ(countOf("first A"), 0);
  EXPECT_TRUE(recorded("second A @700"));
}

TEST_F(EffectQueueTest, QueuedEffectsWaitForEachOtherButGroupEffectsDoNot) {
  ctrl.showFx("A", 1, {}, FxGroup::queued, noting("A starts"));
  ctrl.showFx("B", 1, {}, FxGroup::queued, noting("B starts"));
  EXPECT_TRUE(ctrl.isFxPlaying());
  // Counts only the requests still waiting; A, which is playing, is not among them.
  EXPECT_EQ(ctrl.queuedCount(), 1u);
  run.rt.advanceBy(100);
  ctrl.showFx("G", 1, {}, FxGroup::group);
  EXPECT_EQ(playing(), (Strings{"fx A", "fx G"}));
  run.rt.advanceBy(1000);
  EXPECT_TRUE(recorded("A starts @0"));
  EXPECT_TRUE(recorded("B starts @500")) << "the start callback runs when B starts, not at the request";
  EXPECT_TRUE(recorded("play fx B loops=1 start=0 vol=1 @500"));
  EXPECT_TRUE(recorded("end fx B @800"));
  EXPECT_FALSE(ctrl.isFxPlaying());
  EXPECT_EQ(playing(), Strings{"fx G"});
  // The group defaults to queued, as the failure text below relies on.
  ctrl.showFx("A");
  EXPECT_EQ(playing(), (Strings{"fx G", "fx A"})) << "an idle queue plays at once";
}

// The queued effect that holds the queue goes without its completion: the
// queue must not wait for it for ever.
TEST_F(EffectQueueTest, AQueuedEffectThatGoesWithoutEndingFreesTheQueue) {
  const std::vector<std::pair<std::string, std::function<void(SoundCtrller&)>>> endings = {
      {"stopped", [](SoundCtrller& c) { c.stopFx("A"); }},
      {"replaced by a group effect", [](SoundCtrller& c) { c.showFx("A", 1, {}, FxGroup::group); }},
  };
  for (const auto& [how, end] : endings) {
    // Clears what the previous ending left behind. The clock runs on between the passes, so the
    // time in the "B starts" entry differs and an entry from an earlier pass cannot satisfy the
    // check.
    ctrl.stopAllFxs();
    ctrl.showFx("A", 1, noting("A callback"));
    ctrl.showFx("B", 1, {}, FxGroup::queued, noting("B starts"));
    run.rt.advanceBy(100);
    const auto at = run.rt.now();
    end(ctrl);
    EXPECT_TRUE(recorded("B starts @" + std::to_string(at))) << how;
    EXPECT_TRUE(ctrl.isFxPlaying()) << how << ": B holds the queue now";
    EXPECT_EQ(ctrl.queuedCount(), 0u) << how;
    run.rt.advanceBy(1000);
    EXPECT_EQ(countOf("A callback"), 0) << how;
  }
}

TEST_F(EffectQueueTest, AQueuedRequestWhoseSoundIsMissingIsReportedAndSkipped) {
  ctrl.showFx("A");
  // Does not throw, because the queue is busy and the sound is looked up only when its turn comes.
  // At 500 ms that fails, one line is logged, and B starts at the same moment.
  ctrl.showFx("nope", 1, noting("nope callback"), FxGroup::queued, noting("nope starts"));
  ctrl.showFx("B", 1, {}, FxGroup::queued, noting("B starts"));
  run.rt.advanceBy(1000);
  EXPECT_TRUE(recorded("B starts @500"));
  EXPECT_EQ(countOf("nope"), 0);
  EXPECT_FALSE(ctrl.hasFx("nope"));
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines.front().find("nope"), std::string::npos);
}

TEST_F(EffectQueueTest, AnEffectMadeNowFailsItsRequestAndRegistersNothing) {
  ctrl.showFx("A", 1, noting("A callback"), FxGroup::group);
  EXPECT_THROW(ctrl.showFx("nope", 1, {}, FxGroup::group), rt::Error);
  // This is a queued request too, but the queue is idle, so the effect is made at once and the
  // caller gets the error.
  EXPECT_THROW(ctrl.showFx("nope"), rt::Error);
  EXPECT_THROW(ctrl.showFx("A", -1, {}, FxGroup::group), rt::Error);
  EXPECT_THROW(ctrl.showFx("A", 1, {}, FxGroup::group, {}, -1), rt::Error);
  EXPECT_FALSE(ctrl.hasFx("nope"));
  EXPECT_FALSE(ctrl.isFxPlaying()) << "a failed queued request holds nothing";
  EXPECT_EQ(playing(), Strings{"fx A"});
  run.rt.advanceBy(1000);
  EXPECT_TRUE(recorded("A callback @500")) << "the registered effect of that id was kept";
}

TEST_F(EffectQueueTest, StopAllSilencesEveryEffectAndEmptiesTheQueue) {
  ctrl.showFx("A", 1, noting("A callback"));
  ctrl.showFx("B", 1, {}, FxGroup::queued, noting("B starts"));
  ctrl.showFx("G", 0, {}, FxGroup::group);
  // A holds the queue and B waits for it. Stopping A alone would let B start, so the waiting
  // requests have to go as well.
  ctrl.stopAllFxs();
  EXPECT_TRUE(playing().empty());
  EXPECT_TRUE(ctrl.fxList().empty());
  EXPECT_FALSE(ctrl.isFxPlaying());
  run.rt.advanceBy(3000);
  EXPECT_EQ(countOf("A callback") + countOf("B starts"), 0);
  ctrl.showFx("B");
  EXPECT_EQ(playing(), Strings{"fx B"});
}

TEST_F(EffectQueueTest, TryShowPlaysOnlyWhatIsNotRegistered) {
  ctrl.tryShow("A");
  run.rt.advanceBy(100);
  ctrl.tryShow("A");
  EXPECT_EQ(countOf("play fx A"), 1);
  // A ended at 500 ms and is no longer registered at 600, so this time it plays.
  run.rt.advanceBy(500);
  ctrl.tryShow("A");
  EXPECT_EQ(countOf("play fx A"), 2);
}

TEST_F(EffectQueueTest, AutoMuteSilencesAtOnceAndRestoresTheStoredLevels) {
  ctrl.setFxVolume(0.8);
  ctrl.setBgVolume(0.5);
  ctrl.showMusic("bgm1");
  ctrl.showFx("A", 3, {}, FxGroup::group);
  // Music is played at its stored level times a multiplier that starts at 0.3: 0.5 * 0.3 = 0.15.
  // Effects use their stored level as it is.
  EXPECT_EQ(volumeOf("music", "bgm1"), 0.15);
  EXPECT_EQ(volumeOf("fx", "A"), 0.8);
  ctrl.autoMute(true);
  EXPECT_EQ(volumeOf("music", "bgm1"), 0);
  EXPECT_EQ(volumeOf("fx", "A"), 0);
  // Three plays of A last until 1500 ms, so at 600 the second play is running and can still be
  // seen coming back to 0.8.
  run.rt.advanceBy(600);
  EXPECT_TRUE(recorded("play fx A loops=1 start=0 vol=0 @500")) << "the next play starts silent";
  ctrl.showFx("G", 1, {}, FxGroup::group);
  EXPECT_EQ(volumeOf("fx", "G"), 0);
  ctrl.autoMute(false);
  EXPECT_EQ(volumeOf("fx", "A"), 0.8);
  EXPECT_EQ(volumeOf("fx", "G"), 0.8);
  EXPECT_EQ(volumeOf("music", "bgm1"), 0.5 * 0.3);
}

TEST_F(EffectQueueTest, TogglesFlipTheStoredLevels) {
  ctrl.setBgVolume(0.25);
  // A toggle turns the level into 1 minus itself, 0.25 into 0.75, and bgVolume() reports it with
  // the multiplier applied.
  ctrl.toggleMusic();
  EXPECT_EQ(ctrl.bgVolume(), 0.75 * 0.3);
  ctrl.setFxVolume(0.25);
  ctrl.autoMute(true);
  // While muted the effective level is 0, so the stored one becomes 1 - 0 = 1. Unmuted it would
  // have become 0.75.
  ctrl.toggleFx();  // from the effective level, 0 while muted
  ctrl.autoMute(false);
  EXPECT_EQ(ctrl.fxVolume(), 1);
  ctrl.toggleFx();
  EXPECT_EQ(ctrl.fxVolume(), 0);
}

TEST_F(EffectQueueTest, TheJingleRequestedAgainRestartsFromItsBeginning) {
  const std::string jingle = "SD_TINDLEBAY_EN";
  ctrl.showFx(jingle, 1, {}, FxGroup::group);
  noteCompletionOf(jingle);
  run.rt.advanceBy(600);
  const auto mark = record.size();
  ctrl.showFx(jingle, 1, {}, FxGroup::group);
  // The first listener went with the replaced effect. The single event therefore comes at 600 +
  // 1000 = 1600, and none at 1000.
  noteCompletionOf(jingle);
  EXPECT_EQ(recordSince(mark),
            (Strings{"play fx " + jingle + " loops=1 start=0 vol=1 @600", "stop fx " + jingle + " @600"}));
  run.rt.advanceBy(2000);
  EXPECT_EQ(countOf(jingle + " event"), 1);
  EXPECT_TRUE(recorded(jingle + " event @1600"));
}

TEST_F(EffectQueueTest, TheMusicTrackRepeatsAtTheLevelOfEachStart) {
  ctrl.showMusic("bgm2");
  ctrl.showMusic("bgm2");
  EXPECT_EQ(countOf("play music bgm2"), 1) << "the same track goes on";
  // The new multiplier is seen in the trace when the 8000 ms track starts its next round, as
  // vol=1.
  ctrl.changeBgMulti(1);
  run.rt.advanceBy(8000);
  EXPECT_TRUE(recorded("play music bgm2 loops=1 start=0 vol=1 @8000"));
  // A missing track is refused before the current music is touched, so bgm2 remains.
  EXPECT_THROW(ctrl.showMusic("nope"), rt::Error);
  EXPECT_EQ(ctrl.music().soundId(), "bgm2");
  ctrl.showMusic("bgm1");
  EXPECT_EQ(playing(), Strings{"music bgm1"});
}

}  // namespace
