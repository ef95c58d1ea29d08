/*
 * Checks the static sound interface with its four groups: bg for music, games and warn for
 * effects, and man for the voice. Each group holds one sound at a time, and a new play stops only
 * its own group's sound. The groups differ in which arguments they heed and how their level is
 * derived. The voice alone is tested with a pending callback, visible through comFunc(), which is
 * run when the voice ends by itself and dropped when it is stopped or replaced. This state belongs
 * to the run that is currently bound.
 */
#include "game/cui/control/sound_play_control.h"

#include "runtime/core/error.h"
#include "shell_sound_fixture.h"

namespace {

using game::SoundPlayControl;
using Strings = std::vector<std::string>;

struct SoundGroupsTest : ShellSoundTest {};

TEST_F(SoundGroupsTest, APlayReplacesOnlyTheSoundOfItsOwnGroup) {
  SoundPlayControl::playSoundMethod("bg", "bgm1");
  SoundPlayControl::playSoundMethod("games", "click");
  SoundPlayControl::playSoundMethod("warn", "qm9");
  SoundPlayControl::playSoundMethod("man", "red");
  // At 50 ms even the shortest sound, click with 100 ms, is still playing, so the replacement has
  // something to stop. The old sound is stopped before the new one starts.
  run.rt.advanceBy(50);
  const auto mark = record.size();
  SoundPlayControl::playSoundMethod("games", "done1");
  EXPECT_EQ(recordSince(mark), (Strings{"stop games click @50", "play games done1 loops=0 start=0 vol=1 @50"}));
  EXPECT_EQ(playing(), (Strings{"bg bgm1", "warn qm9", "man red", "games done1"}));
}

// One call and the sound line it must leave, without the time.
struct PlayCase {
  std::string group;
  std::string id;
  int loops;
  int startMs;
  int factor;
  std::string traced;
};

// Levels as the volume box sets them: music 85.3 / 460, effects 0.5.
TEST_F(SoundGroupsTest, EachGroupHasItsOwnLoopStartAndLevelRules) {
  // Every row passes loops, start and factor, and the trace shows which of them count. Music
  // ignores loops and uses 1000, but takes the start. Games take loops and start and ignore the
  // factor. Warn ignores the start and multiplies by the factor: 0.5 * 4 = 2. The voice ignores
  // start and factor and uses 1.5 times the effects level: 0.5 * 1.5 = 0.75.
  const std::vector<PlayCase> cases = {
      {"bg", "bgm1", 3, 200, 4, "play bg bgm1 loops=1000 start=200 vol=0.1854"},
      {"games", "click", 2, 50, 4, "play games click loops=2 start=50 vol=0.5"},
      {"warn", "qm9", 2, 50, 4, "play warn qm9 loops=2 start=0 vol=2"},
      {"man", "red", 2, 50, 4, "play man red loops=2 start=0 vol=0.75"},
  };
  SoundPlayControl::vol_bg(85.3 / 460);
  SoundPlayControl::vol_game(0.5);
  for (const auto& c : cases) {
    const auto mark = record.size();
    SoundPlayControl::playSoundMethod(c.group, c.id, c.loops, c.startMs, {}, c.factor);
    // Each group is played here for the first time, so there is no stop line before the play line.
    EXPECT_EQ(recordSince(mark), Strings{c.traced + " @0"}) << c.group;
  }
}

TEST_F(SoundGroupsTest, AGroupNameOutsideTheFourPlaysNothing) {
  SoundPlayControl::playSoundMethod("man", "red", 0, 0, noting("red said"));
  // Neither this sound nor its callback is taken over, so red plays on and keeps its own callback.
  SoundPlayControl::playSoundMethod("voice", "circle", 0, 0, noting("circle said"));
  EXPECT_EQ(playing(), Strings{"man red"});
  run.rt.advanceBy(1000);
  EXPECT_TRUE(recorded("red said @400")) << "the voice's callback was kept";
}

TEST_F(SoundGroupsTest, TheColourWordsCallbackSpeaksTheShapeWordAfterIt) {
  // The callback starts a new voice from within the end of the old one. It must be cleared by
  // then; if it were still pending, the end of circle would call it again and circle would repeat
  // without end.
  SoundPlayControl::playSoundMethod("man", "red", 0, 0, [] { SoundPlayControl::playSoundMethod("man", "circle"); });
  EXPECT_TRUE(SoundPlayControl::comFunc());
  run.rt.advanceBy(2000);
  EXPECT_EQ(record, (Strings{"play man red loops=0 start=0 vol=1.5 @0", "end man red @400",
                             "play man circle loops=0 start=0 vol=1.5 @400", "end man circle @1000"}));
  EXPECT_FALSE(SoundPlayControl::comFunc());
}

TEST_F(SoundGroupsTest, AReplacedVoiceNeverCallsBackAndTheNextOneCallsItsOwn) {
  SoundPlayControl::playSoundMethod("man", "red", 0, 0, noting("red done"));
  run.rt.advanceBy(100);
  SoundPlayControl::playSoundMethod("man", "circle", 0, 0, noting("circle done"));
  EXPECT_TRUE(recorded("stop man red @100"));
  EXPECT_EQ(playing(), Strings{"man circle"});
  run.rt.advanceBy(2000);
  EXPECT_EQ(countOf("red done"), 0);
  EXPECT_EQ(countOf("circle done"), 1);
  // Circle starts at 100 and lasts 600 ms, so its callback is due at 700.
  EXPECT_TRUE(recorded("circle done @700"));
}

TEST_F(SoundGroupsTest, AVoiceWithoutCallbackDropsThePendingOne) {
  SoundPlayControl::playSoundMethod("man", "red", 0, 0, noting("red done"));
  // A play without a callback clears the pending one as well. Otherwise "red done" would be noted
  // when circle ends at 600.
  SoundPlayControl::playSoundMethod("man", "circle");
  EXPECT_FALSE(SoundPlayControl::comFunc());
  run.rt.advanceBy(2000);
  EXPECT_TRUE(recorded("end man circle @600"));
  EXPECT_EQ(countOf("red done"), 0);
}

TEST_F(SoundGroupsTest, StoppingTheVoiceByAnyOtherNameThanTheThreeSilencesItWithoutCallback) {
  // Stopping is broader than playing: a name other than bg, games and warn is taken for the voice
  // here, while a play under an unknown group does nothing.
  for (const std::string name : {"man", "voice", ""}) {
    SoundPlayControl::playSoundMethod("man", "red", 0, 0, noting("red done"));
    SoundPlayControl::playSoundMethod("games", "done1");
    SoundPlayControl::stopSoundMethod(name);
    EXPECT_EQ(playing(), Strings{"games done1"}) << '"' << name << '"';
    // Lets done1 finish, so that the next pass begins in silence.
    run.rt.advanceBy(1000);
    EXPECT_EQ(countOf("red done"), 0) << '"' << name << '"';
  }
}

TEST_F(SoundGroupsTest, StoppingAnotherGroupLeavesTheVoiceAndItsCallback) {
  SoundPlayControl::playSoundMethod("man", "red", 0, 0, noting("red done"));
  for (const char* group : {"bg", "games", "warn"}) SoundPlayControl::stopSoundMethod(group);
  run.rt.advanceBy(1000);
  EXPECT_TRUE(recorded("red done @400"));
}

TEST_F(SoundGroupsTest, EffectsLevelReachesGamesAndWarnAtOnceButNotTheVoice) {
  SoundPlayControl::playSoundMethod("man", "circle");
  SoundPlayControl::playSoundMethod("warn", "qm9", 0, 0, {}, 2);
  SoundPlayControl::playSoundMethod("games", "done1");
  EXPECT_EQ(volumeOf("warn", "qm9"), 2);
  // Sets the running effects to the plain level. The warn sound, started with factor 2, goes from
  // 2 to 0.2 and not to 0.4. The running voice stays at 1.5, and the next one starts at 0.2 * 1.5.
  SoundPlayControl::vol_game(0.2);
  EXPECT_EQ(SoundPlayControl::gamevol(), 0.2);
  EXPECT_EQ(volumeOf("warn", "qm9"), 0.2) << "the factor is lost";
  EXPECT_EQ(volumeOf("games", "done1"), 0.2);
  EXPECT_EQ(volumeOf("man", "circle"), 1.5);
  EXPECT_TRUE(recorded("vol warn qm9 0.2 @0"));
  SoundPlayControl::playSoundMethod("man", "red");
  EXPECT_EQ(volumeOf("man", "red"), 0.2 * 1.5) << "the next voice takes the new level";
}

TEST_F(SoundGroupsTest, MusicLevelAndMute) {
  SoundPlayControl::playSoundMethod("bg", "bgm1");
  SoundPlayControl::vol_bg(0.4);
  EXPECT_EQ(volumeOf("bg", "bgm1"), 0.4);
  // Silences only the channel that is playing. The stored level stays at 0.4, so mute() does not
  // carry over to the next track.
  SoundPlayControl::mute();
  EXPECT_EQ(volumeOf("bg", "bgm1"), 0);
  EXPECT_EQ(SoundPlayControl::bgvol(), 0.4);
  SoundPlayControl::playSoundMethod("bg", "bgm2");
  EXPECT_EQ(volumeOf("bg", "bgm2"), 0.4) << "the next play takes bgvol again";
}

TEST_F(SoundGroupsTest, PlayingTheSameMusicRestartsItFromItsStart) {
  SoundPlayControl::playSoundMethod("bg", "bgm1");
  run.rt.advanceBy(3000);
  const auto mark = record.size();
  // Asking for the running track is not ignored here: it is stopped and played again from 0.
  SoundPlayControl::playSoundMethod("bg", "bgm1");
  EXPECT_EQ(recordSince(mark), (Strings{"stop bg bgm1 @3000", "play bg bgm1 loops=1000 start=0 vol=1 @3000"}));
  ASSERT_EQ(playing(), Strings{"bg bgm1"});
  EXPECT_EQ(run.rt.get<rt::Sounds>().channels().front()->volume(), 1);
}

TEST_F(SoundGroupsTest, StoppingTheMusicClearsBgSUntilTheNextMusic) {
  // The flag is on before any music has been played, so it does not tell whether a track is
  // running. A stop clears it, even when repeated in silence, and a music play sets it.
  EXPECT_TRUE(SoundPlayControl::bgS());
  SoundPlayControl::playSoundMethod("bg", "bgm1");
  SoundPlayControl::stopSoundMethod("bg");
  EXPECT_FALSE(SoundPlayControl::bgS());
  EXPECT_TRUE(playing().empty());
  SoundPlayControl::stopSoundMethod("bg");
  EXPECT_FALSE(SoundPlayControl::bgS());
  SoundPlayControl::playSoundMethod("bg", "bgm2");
  EXPECT_TRUE(SoundPlayControl::bgS());
}

// The arguments of a call that must throw; the group alone need not be at fault.
struct RejectedCase {
  std::string group;
  std::string id;
  int loops;
  int startMs;
};

TEST_F(SoundGroupsTest, ARejectedPlayChangesNothing) {
  // The sound id is checked before the group, so "voice" with a missing sound throws although that
  // group would play nothing. The other rows pass a negative loop count or start to a group that
  // uses it.
  const std::vector<RejectedCase> cases = {
      {"bg", "nope", 0, 0},    {"games", "nope", 0, 0},  {"warn", "nope", 0, 0},    {"man", "nope", 0, 0},
      {"voice", "nope", 0, 0}, {"bg", "bgm2", 0, -1},    {"games", "done1", -1, 0}, {"games", "done1", 0, -5},
      {"warn", "qm9", -2, 0},  {"man", "circle", -1, 0},
  };
  SoundPlayControl::playSoundMethod("bg", "bgm1");
  SoundPlayControl::stopSoundMethod("bg");  // bgS off, so a failed music play must not set it
  SoundPlayControl::playSoundMethod("games", "click");
  SoundPlayControl::playSoundMethod("warn", "qm9");
  SoundPlayControl::playSoundMethod("man", "red", 0, 0, noting("red done"));
  const auto before = playing();
  for (const auto& c : cases) {
    const auto mark = record.size();
    EXPECT_THROW(SoundPlayControl::playSoundMethod(c.group, c.id, c.loops, c.startMs, noting("replacement")), rt::Error)
        << c.group << " " << c.id;
    // No new trace line means that the arguments are checked before the group's current sound is
    // stopped.
    EXPECT_EQ(record.size(), mark) << c.group << " " << c.id;
  }
  EXPECT_EQ(playing(), before);
  EXPECT_FALSE(SoundPlayControl::bgS());
  run.rt.advanceBy(1000);
  EXPECT_TRUE(recorded("red done @400")) << "comFunc is still the voice's own";
}

TEST_F(SoundGroupsTest, IgnoredArgumentsAreNotChecked) {
  // Each call passes a negative value only where its group ignores it: loops for music, start for
  // warn and the voice.
  SoundPlayControl::playSoundMethod("bg", "bgm1", -3);
  SoundPlayControl::playSoundMethod("warn", "qm9", 0, -3);
  SoundPlayControl::playSoundMethod("man", "red", 0, -3);
  EXPECT_EQ(playing(), (Strings{"bg bgm1", "warn qm9", "man red"}));
}

TEST_F(SoundGroupsTest, EveryRunHasItsOwnGroups) {
  SoundPlayControl::vol_game(0.3);
  SoundPlayControl::stopSoundMethod("bg");
  {
    // Making a second run binds the game state to its stage, where the level and the music flag
    // have their starting values again.
    ShellRun other;
    EXPECT_EQ(SoundPlayControl::gamevol(), 1);
    EXPECT_TRUE(SoundPlayControl::bgS());
  }
  // Binds the first run again. Its level of 0.3 is still there, so the values are kept with the
  // run and not shared between runs.
  game::GameData::init(run.rt.stage());
  EXPECT_EQ(SoundPlayControl::gamevol(), 0.3);
}

}  // namespace
