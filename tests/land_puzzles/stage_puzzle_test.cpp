/*
 * Runs the stage puzzle on a simulated clock, from the delayed first board through the dropped
 * pieces to the closing show. A test starts a puzzle by layer and clip name, lets the opening
 * second pass and settles before it touches pieces, because the board stays hidden until then. The
 * `hand` helper presses, carries and releases pieces, while the rabbit, the recorded world calls
 * and `doneAt` show what the puzzle did in response.
 */
#include "land_fixture.h"

namespace land_test {
namespace {

TEST_F(LandTest, StageShowsItsFirstBoardASecondAfterWorkWithPiecesAtTheirHorizontalScale) {
  auto puzzle = start<game::LandStagePuzzle>("stageLayer", "e_wu");
  for (const char* n : {"box1", "box2", "mv", "lightMc"}) EXPECT_FALSE(puzzle->getChildByName(n)->visible()) << n;
  rt.advanceBy(999);
  EXPECT_FALSE(puzzle->board(1)->visible());
  rt.advanceBy(1);
  EXPECT_TRUE(puzzle->board(1)->visible());
  auto key = start<game::LandStagePuzzle>("keyLayer", "e_key");
  rt.advanceBy(1000);
  settle();
  const auto first = key->board(1)->child<rt::DisplayObjectContainer>("boxa")->getChildAt(0);
  EXPECT_DOUBLE_EQ(first->scaleX(), 0.8);
  EXPECT_DOUBLE_EQ(first->scaleY(), 0.8) << "placed at 0.8 x 0.5";
}

struct KeyTest : LandTest {
  void SetUp() override {
    puzzle = start<game::LandStagePuzzle>("keyLayer", "e_key");
    rt.advanceBy(1000);
    settle();
    pieces = puzzle->board(1)->child<rt::DisplayObjectContainer>("boxa");
    outlines = puzzle->board(1)->child<rt::DisplayObjectContainer>("boxb");
  }
  std::shared_ptr<game::LandStagePuzzle> puzzle;
  std::shared_ptr<rt::DisplayObjectContainer> pieces, outlines;
};

TEST_F(KeyTest, APieceTurnsOnlyTowardHOutlinesOfItsKeyYetSnapsUprightIntoAnyOfItsKind) {
  struct Case {
    const char* outline;
    double turnsTo;  // the piece's rotation after a while over the outline
  };
  // Only h1a turns its piece, to 20 degrees. The piece over x1a stays at 0 because that is no h
  // outline, and the one over h1b because its key differs.
  const Case cases[] = {{"x1a", 0}, {"h1b", 0}, {"h1a", 20}};
  // Pieces are raised when pressed: taken in their placed order.
  const auto placed = pieces->children();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.outline);
    const auto piece = placed[i];
    const auto outline = outlines->getChildByName(c.outline);
    hand.press(*piece);
    hand.carryTo(*piece, centreOf(*outline));
    // The turn needs time over the outline, and it has to be read before the release, which sets
    // the rotation back to 0.
    rt.advanceBy(600);
    EXPECT_NEAR(piece->rotation(), c.turnsTo, 1e-9);
    const int before = puzzle->count();
    hand.release();
    EXPECT_EQ(puzzle->count(), before + 1);
    EXPECT_TRUE(game::ShapeOutline::isDone(*outline));
    EXPECT_EQ(piece->rotation(), 0);
  }
}

TEST_F(LandTest, StageDancesAfterEachBoardThenCentresTheShowAndEndsAtItsOver) {
  auto puzzle = start<game::LandStagePuzzle>("stageLayer", "e_wu");
  rt.advanceBy(1000);
  settle();
  hand.playKinds(*puzzle->board(1));
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "wu1");
  EXPECT_TRUE(rabbit->child<rt::MovieClip>("mov")->isPlaying());
  // Takes the rabbit off "wu1", so that finding the label again later proves the second board
  // started a dance of its own.
  rabbit->gotoAndStop("hold");
  settle();
  hand.playKinds(*puzzle->board(2));
  ASSERT_EQ(puzzle->count(), puzzle->total());
  // The end is timed from this drop: a last drop at 5000 would put both camera calls at 7000.
  const std::int64_t lastDrop = rt.now();
  rt.advanceBy(1000);
  EXPECT_EQ(rabbit->currentLabel(), "wu1");
  const auto mov = rabbit->child<rt::MovieClip>("mov");
  EXPECT_EQ(mov->currentFrame(), 2);
  EXPECT_TRUE(world->calls.empty());
  rt.advanceBy(1000);
  const std::string at = " @" + std::to_string(lastDrop + 2000);
  EXPECT_EQ(world->calls, (Strings{"moveCameraByMc(recMc)" + at, "setCamera(1)" + at}));
  EXPECT_FALSE(rabbit->visible());
  EXPECT_TRUE(puzzle->getChildByName("lightMc")->visible());
  const auto mv = puzzle->child<rt::MovieClip>("mv");
  EXPECT_TRUE(mv->visible());
  EXPECT_TRUE(mv->isPlaying());
  std::int64_t overAt = -1;
  // Listening has to begin before the long advance. The -1 stays if "over" never fires, and
  // `doneAt` must then hold exactly the time noted here, once.
  mv->addEventListener("over", rt::ListenerKey::of(&overAt, 0), [&](rt::Event&) { overAt = rt.now(); });
  rt.advanceBy(30000);
  ASSERT_GT(overAt, 0);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{overAt}));
  EXPECT_FALSE(mv->isPlaying());
  EXPECT_EQ(ending(), (Strings{"done", "analytics 陆地舞台"}));
  EXPECT_FALSE(rabbit->visible()) << "the world's end picture follows";
}

}  // namespace
}  // namespace land_test
