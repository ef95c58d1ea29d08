// The island puzzles' own rules, each in the fixture world.
#include "island_fixture.h"

namespace island_test {
namespace {

// Cue reports of an animation, noted with the clock.
struct Heard {
  std::vector<std::int64_t> at;
  void listen(rt::Runtime& rt, rt::MovieClip& mov, const std::string& type) {
    mov.addEventListener(type, rt::ListenerKey::of(this, 0), [this, &rt](rt::Event&) { at.push_back(rt.now()); });
  }
};

TEST_F(IslandTest, TimeShipStillsEachVoiceByItsPieceAndEndsTwoSecondsAfterTheLastDrop) {
  const auto ship = start<game::TimeShipPuzzle>("shipLayer", "e_papa");
  const auto hole = ship->child<rt::MovieClip>("dongMc");
  const auto voice = [&](int k) { return hole->child<rt::MovieClip>("v" + std::to_string(k)); };
  EXPECT_EQ(rabbit->currentLabel(), "afraid");
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(voice(k)->isPlaying()) << k;

  // The middle piece first.
  rt.advanceBy(600);
  const auto board = ship->board(1);
  hand.dropOn(*board->getChildByName("t2"), *board->getChildByName("h2"));
  ASSERT_TRUE(game::ShapeOutline::isDone(*board->getChildByName("h2")));
  rt.advanceBy(200);
  EXPECT_FALSE(voice(2)->isPlaying());
  EXPECT_EQ(voice(2)->currentFrame(), 1);
  EXPECT_TRUE(voice(1)->isPlaying());
  EXPECT_TRUE(voice(3)->isPlaying());

  playBoard(ship);
  const std::int64_t lastDrop = rt.now();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(voice(k)->isPlaying()) << k;
    EXPECT_EQ(voice(k)->currentFrame(), 1) << k;
  }
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "okok");
  EXPECT_FALSE(hole->visible());
  EXPECT_TRUE(board->visible());
  EXPECT_TRUE(filled(*board->getChildByName("h3")));
  rt.advanceBy(999);
  EXPECT_TRUE(doneAt.empty());
  rt.advanceBy(1);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{lastDrop + 2000}));
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成恐龙岛-时光飞船"}));
}

TEST_F(IslandTest, SecondEggShowsNoBoardBetweenItsFirstCheckAndOver1) {
  const auto egg = start<game::EggPuzzleB>("cakeLayer", "e_cake");
  const auto mov = egg->child<rt::MovieClip>("doneMov");
  EXPECT_TRUE(mov->visible());
  EXPECT_FALSE(mov->isPlaying());
  EXPECT_EQ(mov->currentFrame(), 1);
  EXPECT_TRUE(mov->child<rt::MovieClip>("mv")->isPlaying());
  EXPECT_FALSE(egg->getChildByName("dmc2")->visible());
  EXPECT_TRUE(rabbit->visible());

  playBoard(egg);
  rt.advanceBy(1000);
  EXPECT_TRUE(mov->isPlaying());
  Heard over1;
  over1.listen(rt, *mov, "over1");
  while (over1.at.empty() && rt.now() < 60000) {
    EXPECT_FALSE(egg->board(1)->visible());
    EXPECT_FALSE(egg->board(2)->visible());
    EXPECT_FALSE(testsupport::ChildPlayer::nextDrag(egg).has_value());
    rt.advanceBy(50);
  }
  ASSERT_FALSE(over1.at.empty());
  EXPECT_TRUE(egg->board(2)->visible());
  EXPECT_EQ(egg->bid(), 2);

  Heard started;
  started.listen(rt, *mov, "start");
  playBoard(egg);
  rt.advanceBy(1000);
  EXPECT_FALSE(egg->board(2)->visible());
  while (started.at.empty() && rt.now() < 120000) rt.advanceBy(10);
  EXPECT_FALSE(rabbit->visible());
  playToDone(egg);
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(labelAtDone, "hold1");
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成恐龙岛-恐龙蛋"}));
}

TEST_F(IslandTest, FountainBoardTwoDoneEarlyCutsTheFirstSegmentShort) {
  const auto fountain = start<game::FountainPuzzle>("fountainLayer", "e_penquan");
  const auto mov = fountain->child<rt::MovieClip>("doneMov");
  EXPECT_FALSE(mov->visible());
  playBoard(fountain);
  rt.advanceBy(1000);
  EXPECT_FALSE(fountain->board(1)->visible());
  EXPECT_TRUE(fountain->board(2)->visible());
  EXPECT_TRUE(mov->visible());
  EXPECT_TRUE(mov->isPlaying());
  EXPECT_FALSE(rabbit->visible());

  rt.advanceBy(600);
  hand.playPairs(*fountain->board(2));
  int lastFrame = 0;
  for (int ms = 0; ms < 1000; ms += 10) {
    lastFrame = mov->currentFrame();
    rt.advanceBy(10);
  }
  ASSERT_LT(lastFrame, 114) << "board 2 must end before the first segment stops";
  EXPECT_FALSE(fountain->board(2)->visible());
  EXPECT_GE(mov->currentFrame(), game::FountainPuzzle::kSecondSegment);
  EXPECT_TRUE(mov->isPlaying());
  EXPECT_FALSE(rabbit->visible());
  const std::string chosen = rabbit->currentLabel();
  EXPECT_TRUE(happy23(chosen)) << chosen;

  Heard moved;
  moved.listen(rt, *mov, "move");
  while (moved.at.empty() && rt.now() < 60000) rt.advanceBy(10);
  EXPECT_EQ(world->adjustAim, mov->getChildByName("rect"));
  EXPECT_FALSE(rabbit->visible());
  rt.advanceBy(20000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(labelAtDone, chosen);
  EXPECT_EQ(world->calls.size(), 1u) << "one adjustment, never stopped by the clip";
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成恐龙岛-恐龙喷泉"}));
}

TEST_F(IslandTest, StepsEndABoardWithSparePiecesAndClimbWithTheCamera) {
  const auto steps = start<game::StepsPuzzle>("stepsLayer", "e_jump");
  const auto mov = steps->child<rt::MovieClip>("doneMov");
  EXPECT_TRUE(mov->visible());
  EXPECT_EQ(mov->currentFrame(), 1);
  EXPECT_FALSE(rabbit->visible());
  Heard jumps;
  jumps.listen(rt, *mov, "jump");

  const std::vector<std::string> cameraAt = {"box2", "box3", "rect"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto board = steps->board(n);
    const auto pieces = board->child<rt::DisplayObjectContainer>("boxa");
    const auto outlines = board->child<rt::DisplayObjectContainer>("boxb");
    EXPECT_EQ(steps->total(), outlines->numChildren());
    ASSERT_GT(pieces->numChildren(), outlines->numChildren()) << "a spare piece on every board";
    playBoard(steps);
    for (const auto& o : outlines->children()) EXPECT_TRUE(filled(*o));
    rt.advanceBy(600);
    int spare = 0;
    for (const auto& p : pieces->children()) spare += p->alpha() > 0 ? 1 : 0;
    EXPECT_EQ(spare, pieces->numChildren() - outlines->numChildren());
    EXPECT_TRUE(pieces->visible());
    rt.advanceBy(400);
    EXPECT_FALSE(pieces->visible());
    EXPECT_TRUE(board->visible());
    EXPECT_EQ(rabbit->currentLabel(), "happy1");
    EXPECT_FALSE(rabbit->visible());
    const std::size_t heard = jumps.at.size();
    while (jumps.at.size() == heard && rt.now() < 200000) rt.advanceBy(10);
    ASSERT_EQ(world->calls.size(), static_cast<std::size_t>(n));
    // The animation's rabbit stands on the step just built.
    const rt::Point feet = mov->getChildByName("walkMc")->localToGlobal({0, 0});
    const rt::Rect step = outlines->stageBounds();
    EXPECT_GT(feet.x, step.left());
    EXPECT_LT(feet.x, step.right());
    EXPECT_NEAR(feet.y, step.top(), 4);
    EXPECT_TRUE(world->calls.back().starts_with("moveCameraByMc(" + cameraAt[n - 1] + ")")) << world->calls.back();
    if (n < 3) {
      EXPECT_FALSE(mov->isPlaying()) << "it waits on the step";
      EXPECT_TRUE(steps->board(n + 1)->visible());
    }
  }
  EXPECT_TRUE(doneAt.empty()) << "done waits for the over at the top";
  rt.advanceBy(20000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(labelAtDone, "happy1");
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(steps->board(n)->visible()) << n;
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成恐龙岛-台阶"}));
}

TEST_F(IslandTest, MuralShowsBoardTwoASecondAfterBoardOneAndClosesWithDone5) {
  const auto mural = start<game::MuralPuzzle>("muralLayer", "e_bihua");
  playBoard(mural);
  const std::int64_t lastDrop = rt.now();
  rt.advanceBy(999);
  EXPECT_FALSE(mural->board(2)->visible());
  rt.advanceBy(1);
  EXPECT_EQ(rt.now(), lastDrop + 1000);
  EXPECT_TRUE(mural->board(2)->visible());
  EXPECT_TRUE(mural->board(1)->visible());
  EXPECT_TRUE(filled(*mural->board(1)->child<rt::DisplayObjectContainer>("boxb")->getChildAt(0)));

  const auto played = [&] {
    int n = 0;
    for (const std::string& l : testsupport::traced(lines, {"sound"}))
      n += l.find("play warn done5") != std::string::npos ? 1 : 0;
    return n;
  };
  playBoard(mural);
  rt.advanceBy(1000);
  playBoard(mural);
  EXPECT_EQ(played(), 0);
  rt.advanceBy(1000);
  EXPECT_EQ(played(), 1);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(mural->board(n)->visible()) << n;
  EXPECT_TRUE(mural->child<rt::MovieClip>("doneMov")->visible());
  rt.advanceBy(10000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(labelAtDone, "happy1");
  EXPECT_EQ(ending(), (Strings{"done", "analytics 完成游乐场-壁画"}));
}

}  // namespace
}  // namespace island_test
