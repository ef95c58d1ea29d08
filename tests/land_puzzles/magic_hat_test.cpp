/*
 * Plays the magic hat puzzle and checks what happens to its boards, its pieces and the rabbit it
 * borrows from the scene. The fixture starts the puzzle in SetUp, and tests that touch pieces call
 * showFirst() before reaching for board one. From there the clock drives the flow: a board's last
 * right drop is followed a second later by the check that hides it, then by a part of the hat
 * animation, then by the next board or the end. The last test uses a clip of its own to see
 * outlines cleared.
 */
#include "land_fixture.h"

namespace land_test {
namespace {

struct HatTest : LandTest {
  // The rabbit's place must be noted before start(), which moves it out of the scene and into the
  // puzzle.
  void SetUp() override {
    homeIndex = scene->getChildIndex(rabbit.get());
    homeX = rabbit->x();
    homeY = rabbit->y();
    homeOnScreen = originOf(*rabbit);
    puzzle = start<game::MagicHatPuzzle>("hatLayer", "e_mofa");
  }
  // The first second brings board one up; settle() then lets its pieces reach their waiting scale.
  void showFirst() {
    rt.advanceBy(1000);
    settle();
  }
  rt::DisplayObjectPtr on(int box, const std::string& n) const { return puzzle->board(box)->getChildByName(n); }
  std::shared_ptr<rt::MovieClip> xiang() const { return puzzle->child<rt::MovieClip>("xiang"); }

  std::shared_ptr<game::MagicHatPuzzle> puzzle;
  int homeIndex = 0;
  double homeX = 0, homeY = 0;
  rt::Point homeOnScreen;
};

TEST_F(HatTest, WorkOpensTheTrunkTakesTheRabbitAboveTheBoardsAndShowsBoardOneASecondLater) {
  EXPECT_EQ(xiang()->currentFrame(), 2);
  EXPECT_EQ(played("warn"), (Strings{"qm7"}));
  EXPECT_EQ(rabbit->parent(), puzzle.get());
  EXPECT_EQ(puzzle->getChildIndex(rabbit.get()), puzzle->numChildren() - 1);
  // Compared on the stage, because the local position has to change with the parent: (110, 330) in
  // the scene is (-850, -210) in a layer at (960, 540).
  EXPECT_NEAR(originOf(*rabbit).x, homeOnScreen.x, 1e-9);
  EXPECT_NEAR(originOf(*rabbit).y, homeOnScreen.y, 1e-9);
  EXPECT_EQ(rabbit->scaleX(), 1);
  EXPECT_EQ(puzzle->rabbitParent(), scene);
  // 999 ms and then 1 ms pin the delay to the millisecond.
  rt.advanceBy(999);
  EXPECT_FALSE(puzzle->board(1)->visible());
  rt.advanceBy(1);
  EXPECT_TRUE(puzzle->board(1)->visible());
  EXPECT_EQ(puzzle->total(), 2);
}

TEST_F(HatTest, APieceGrowsAndTurnsOnlyOnceTheFingerIsOverAnOutlineOfItsCode) {
  showFirst();
  const auto piece = on(1, "pc1");
  const auto outline = on(1, "hc1");
  EXPECT_DOUBLE_EQ(piece->scaleX(), 0.6);
  const int index = puzzle->board(1)->getChildIndex(piece.get());
  hand.press(*piece);
  EXPECT_EQ(puzzle->board(1)->getChildIndex(piece.get()), index) << "not raised";
  EXPECT_NEAR(hand.lift(*piece), piece->height() / 2, 1e-9);
  // The piece's edge over the outline, the finger beside it.
  const rt::Rect o = outline->stageBounds();
  // Aims the piece's centre so that its left edge reaches 10 units into the outline. At a width of
  // 100 the centre, and the finger with it, is 40 units past the outline's right edge.
  hand.carryTo(*piece, {o.right() + piece->width() / 2 - 10, o.center().y});
  ASSERT_TRUE(piece->hitTestObject(*outline));
  ASSERT_FALSE(outline->hitTestPoint(rt.stage().pointer()));
  // The same wait is enough for the growth further down, so a scale still at 0.6 means that it
  // never began.
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(piece->scaleX(), 0.6);
  rt.move(o.center());
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(piece->scaleX(), 1);
  EXPECT_DOUBLE_EQ(piece->scaleY(), 1);
  hand.release();
  EXPECT_EQ(puzzle->count(), 1);
  EXPECT_TRUE(game::ShapeOutline::isDone(*outline));
}

TEST_F(HatTest, APieceDroppedOnAnotherCodeFliesHomeToItsOwnScales) {
  showFirst();
  const auto piece = on(1, "pc1");
  const rt::Point home = originOf(*piece);
  hand.press(*piece);
  hand.carryTo(*piece, centreOf(*on(1, "hs1")));
  rt.advanceBy(600);
  EXPECT_DOUBLE_EQ(piece->scaleX(), 0.6) << "no turn over another code";
  hand.release();
  settle();
  EXPECT_EQ(puzzle->count(), 0);
  EXPECT_FALSE(game::ShapeOutline::isDone(*on(1, "hs1")));
  EXPECT_DOUBLE_EQ(originOf(*piece).x, home.x);
  EXPECT_DOUBLE_EQ(originOf(*piece).y, home.y);

  // Grown over its own outline, then let go beside it: back to 0.6.
  hand.press(*piece);
  hand.carryTo(*piece, centreOf(*on(1, "hc1")));
  rt.advanceBy(600);
  // Without proof that the piece had grown, finding 0.6 at the end would not show that it shrank
  // back.
  ASSERT_DOUBLE_EQ(piece->scaleX(), 1);
  hand.carryTo(*piece, {home.x, home.y - 150});
  hand.release();
  settle();
  EXPECT_EQ(puzzle->count(), 0);
  EXPECT_DOUBLE_EQ(piece->scaleX(), 0.6);
  EXPECT_DOUBLE_EQ(piece->scaleY(), 0.6);
}

TEST_F(HatTest, ARightDropCancelsTheCheckOfTheOneBefore) {
  showFirst();
  hand.dropOn(*on(1, "pc1"), *on(1, "hc1"));
  // With the first drop at 0 and the second at 500, the board has to stay until 1500. The first
  // drop's check, due at 1000, would already find the board complete and hide it too early.
  rt.advanceBy(500);
  hand.dropOn(*on(1, "ps1"), *on(1, "hs1"));
  const std::int64_t last = rt.now();
  rt.advanceBy(999);
  EXPECT_TRUE(puzzle->board(1)->visible());
  rt.advanceBy(1);
  EXPECT_FALSE(puzzle->board(1)->visible());
  EXPECT_EQ(rt.now(), last + 1000);
  EXPECT_EQ(rabbit->currentLabel(), "mao");
}

TEST_F(HatTest, TheHatPlaysAPartAfterEachBoardAndTheRabbitGoesBackBeforeTheAdAndDone) {
  showFirst();
  struct Step {
    // The frame at which maoMov must stand, playing, at the moment the board is hidden.
    int maoFrame;
    // The time from hiding the board to showing the next one or, after board three, to "done".
    int nextAfterMs;
  };
  const Step steps[] = {{60, 1000}, {129, 1000}, {199, 2000}};
  for (int b = 1; b <= 3; ++b) {
    SCOPED_TRACE(b);
    const Step& s = steps[b - 1];
    playCodes(*puzzle->board(b));
    ASSERT_EQ(puzzle->count(), puzzle->total());
    rt.advanceBy(1000);
    EXPECT_FALSE(puzzle->board(b)->visible());
    EXPECT_EQ(rabbit->currentLabel(), "mao");
    const auto mao = rabbit->child<rt::MovieClip>("maoMov");
    EXPECT_EQ(mao->currentFrame(), s.maoFrame);
    EXPECT_TRUE(mao->isPlaying());
    rt.advanceBy(s.nextAfterMs - 1);
    if (b < 3) {
      EXPECT_FALSE(puzzle->board(b + 1)->visible());
      rt.advanceBy(1);
      EXPECT_TRUE(puzzle->board(b + 1)->visible());
      settle();
    } else {
      EXPECT_TRUE(doneAt.empty());
      // -1 is no child index, so the check also fails if the listener never runs.
      int indexAtDone = -1;
      // Reads the index while "done" is being dispatched; looking afterwards could not tell
      // whether the rabbit went home before or after the event.
      puzzle->addEventListener(game::EventClip::kDone, rt::ListenerKey::of(&indexAtDone, 0),
                               [&](rt::Event&) { indexAtDone = scene->getChildIndex(rabbit.get()); });
      rt.advanceBy(1);
      EXPECT_EQ(doneAt.size(), 1u);
      EXPECT_EQ(indexAtDone, homeIndex);
    }
  }
  EXPECT_EQ(xiang()->currentFrame(), 1);
  EXPECT_EQ(rabbit->parent(), scene.get());
  EXPECT_EQ(scene->getChildIndex(rabbit.get()), homeIndex);
  EXPECT_EQ(rabbit->x(), homeX);
  EXPECT_EQ(rabbit->y(), homeY);
  EXPECT_TRUE(rabbit->visible());
  EXPECT_EQ(rabbit->currentLabel(), "mao");
  // Here the interstitial request comes before "done"; the balloon and signpost puzzles ask after
  // it.
  EXPECT_EQ(ending(), (Strings{"interstitial", "done", "analytics 完成魔法帽"}));
}

TEST_F(LandTest, HatOutlinesAreClearedEachTimeTheirBoardIsShown) {
  auto puzzle = start<game::MagicHatPuzzle>("doneHatLayer", "e_mofa2");
  const auto hq1 = puzzle->board(2)->getChildByName("hq1");
  // Marked after the start, so only clearing at the time board two is shown can undo it.
  game::ShapeOutline::setDone(*hq1, true);
  rt.advanceBy(1000);
  settle();
  playCodes(*puzzle->board(1));
  // One second until board one's check and one more until board two appears.
  rt.advanceBy(2000);
  ASSERT_TRUE(puzzle->board(2)->visible());
  EXPECT_FALSE(game::ShapeOutline::isDone(*hq1));
  settle();
  hand.dropOn(*puzzle->board(2)->getChildByName("pq1"), *hq1);
  EXPECT_EQ(puzzle->count(), 1);
}

}  // namespace
}  // namespace land_test
