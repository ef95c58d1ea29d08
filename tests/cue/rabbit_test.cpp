// The rabbits: their states and parts as the worlds and event clips use
// them, the land rabbit's looping effects and the switch to "hold2".
#include "cue_fixture.h"
#include "game/clips/worlds/rabbit_switch_anim.h"

namespace {

using Strings = std::vector<std::string>;

const Strings kRabbits = {"LandRabbit", "OceanRabbit", "ParkRabbit", "IslandRabbit"};

// Holders address the rabbits by label, so one set of labels has to work for all four, whichever
// world is showing.
TEST_F(CueTest, EveryRabbitHasEveryStateWithTheWalkCycleWhereTheWorldsKeepIt) {
  const Strings labels = {"walk",   "hold",  "walk1",  "walk2",   "walk3",  "walk4",      "hold1", "hold2",
                          "hold3",  "hold4", "qiqiu1", "qiqiu2",  "qiqiu3", "happy_keng", "car",   "wu1",
                          "mao",    "happy1", "happy2", "happy3", "happy8", "dance1",     "afraid", "okok",
                          "train",  "offtrain", "normal", "slowwalk", "mv1", "mv2"};
  // Walking states and the standing states a keep-cycle event goes to.
  const Strings cycling = {"walk", "walk1", "walk2", "walk3", "walk4", "qiqiu2",
                           "hold", "hold1", "hold2", "hold3", "hold4"};
  for (const auto& name : kRabbits) {
    SCOPED_TRACE(name);
    auto rabbit = show(name);
    for (const auto& l : labels) EXPECT_TRUE(rabbit->hasLabel(l)) << l;
    ASSERT_NE(rabbit->child<rt::MovieClip>("walkMc"), nullptr) << "frame 1 walks";
    // The cycle length on frame 1 is the measure for the other states. A holder may note the
    // walk's frame, change the state and go on from that frame, which works only if both cycles
    // are equally long.
    const int cycle = rabbit->child<rt::MovieClip>("walkMc")->totalFrames();
    for (const auto& l : cycling) {
      rabbit->gotoAndStop(l);
      // Fetched anew after each jump, because a state change can replace the clip that was there.
      auto walk = rabbit->child<rt::MovieClip>("walkMc");
      ASSERT_NE(walk, nullptr) << l;
      EXPECT_EQ(walk->totalFrames(), cycle) << l << ": the noted frame of the cycle must exist there";
    }
    // Goes by number and not by label, so frames without a label are covered too.
    for (int f = 1; f <= rabbit->totalFrames(); ++f) {
      rabbit->gotoAndStop(f);
      EXPECT_GT(rabbit->numChildren(), 0) << "frame " << f << " needs a first child to turn";
    }
  }
}

// A stopped parent does not hold its children: after five frames the rabbit is still on 1 while
// its walk cycle has moved from 1 to 6.
TEST_F(CueTest, ARabbitStaysInItsStateWhileItsWalkCycleMoves) {
  auto rabbit = show("OceanRabbit");
  auto walk = rabbit->child<rt::MovieClip>("walkMc");
  run.rt.runFrames(5);
  EXPECT_EQ(rabbit->currentFrame(), 1);
  EXPECT_FALSE(rabbit->isPlaying());
  EXPECT_EQ(walk->currentFrame(), 6);
}

struct PartCase {
  std::string state;  // "" for frame 3
  std::string part;
  int playFrom;  // 0: plays by itself
  std::string waitsFor;
};

// A holder that waits for "over" hangs if the part never reports and goes on twice if it reports
// twice, so exactly one report is required for each of the six parts on each rabbit.
TEST_F(CueTest, TheRabbitsPartsReportWhatTheirHoldersWaitFor) {
  const std::vector<PartCase> cases = {
      {"", "happyMov", 0, "over"},     {"qiqiu1", "qiqiuMov", 0, "over"}, {"car", "carMov", 61, "over"},
      {"train", "mv", 0, "over"},      {"mv1", "mv", 0, "over"},          {"mv2", "mv2", 0, "over"},
  };
  for (const auto& name : kRabbits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(name + " " + c.part);
      heard.clear();
      // A new rabbit for each case keeps a part from starting where an earlier case left it.
      auto rabbit = show(name);
      if (c.state.empty())
        rabbit->gotoAndStop(3);
      else
        rabbit->gotoAndStop(c.state);
      auto part = rabbit->child<rt::MovieClip>(c.part);
      ASSERT_NE(part, nullptr);
      // Listening comes before the frames run, since an event is not kept for a listener added
      // later.
      hear(*part, c.waitsFor);
      if (c.playFrom) part->gotoAndPlay(c.playFrom);
      // One full length is enough for a part played from its start, and more than enough for
      // carMov, which starts at 61.
      run.rt.runFrames(part->totalFrames());
      EXPECT_EQ(heard.size(), 1u);
      run.rt.stage().removeChild(rabbit.get());
    }
  }
}

TEST_F(CueTest, TheHatTrickRestsAfterEachOfItsThreeParts) {
  auto rabbit = show("LandRabbit");
  rabbit->gotoAndStop("mao");
  auto hat = rabbit->child<rt::MovieClip>("maoMov");
  ASSERT_NE(hat, nullptr);
  // Each part begins on the frame after the previous rest. The run goes ten frames past it: from
  // 60, 78 frames would reach 138, so resting on 128 needs a stop there.
  for (const auto& [from, rest] : std::vector<std::pair<int, int>>{{60, 128}, {129, 198}, {199, 268}}) {
    hat->gotoAndPlay(from);
    run.rt.runFrames(rest - from + 10);
    EXPECT_EQ(hat->currentFrame(), rest);
    EXPECT_FALSE(hat->isPlaying());
  }
}

TEST_F(CueTest, TheLandRabbitStartsItsLoopingEffectsOnEveryEntryOfFrames8And12) {
  // Only a change of frame is an entry. The second jump to 8 adds no line, while coming back to 8
  // by way of 4 starts qm5 again, and each loop is stopped before the next begins.
  auto rabbit = show("LandRabbit");
  rabbit->gotoAndStop(8);
  rabbit->gotoAndStop(8);  // the state it shows: no new entry
  rabbit->gotoAndStop(12);
  rabbit->gotoAndStop(4);
  rabbit->gotoAndStop(8);
  EXPECT_EQ(sounds, (Strings{"play warn qm5 loops=1000", "stop warn qm5", "play warn qm14 loops=1000",
                             "stop warn qm14", "play warn qm5 loops=1000"}));

  // The other worlds' rabbits have no effects of their own.
  sounds.clear();
  // The land rabbit's qm5 is still looping at this point, so the empty list also shows that the
  // ocean rabbit does not stop it.
  auto ocean = show("OceanRabbit");
  ocean->gotoAndStop(8);
  ocean->gotoAndStop(12);
  EXPECT_EQ(sounds, Strings{});
}

TEST_F(CueTest, TheSwitchSendsItsRabbitToHold2OnItsFrame84WhateverTheStateWas) {
  for (const auto& name : kRabbits) {
    SCOPED_TRACE(name);
    auto rabbit = show(name);
    rabbit->gotoAndStop("happy8");
    auto sw = rabbit->child<game::RabbitSwitchAnim>("switchMc");
    ASSERT_NE(sw, nullptr);
    std::weak_ptr<game::RabbitSwitchAnim> gone = sw;
    // The test must give up its own reference, or the weak pointer could not expire when the state
    // change drops the switch.
    sw.reset();
    // From frame 1 this reaches the frame before the switch, 83 when kSwitchFrame is 84, where the
    // rabbit must still be in its old state; one more frame makes the jump.
    run.rt.runFrames(game::RabbitSwitchAnim::kSwitchFrame - 2);
    EXPECT_EQ(rabbit->currentLabel(), "happy8");
    run.rt.runFrames(1);
    EXPECT_EQ(rabbit->currentLabel(), "hold2");
    EXPECT_FALSE(rabbit->isPlaying());
    EXPECT_TRUE(gone.expired()) << "the jump removed the switch with its state";
  }
}

// Placed directly on the stage, the switch has no rabbit to send, so its cue must end in one log
// line that names the label and not in a failure.
TEST_F(CueTest, ASwitchOutsideARabbitNotesItAndDoesNothing) {
  auto sw = show<game::RabbitSwitchAnim>("RabbitSwitchAnim");
  run.rt.runFrames(game::RabbitSwitchAnim::kSwitchFrame - 1);
  EXPECT_EQ(sw->currentFrame(), game::RabbitSwitchAnim::kSwitchFrame);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("hold2"), std::string::npos) << logLines[0];
}

}  // namespace
