/*
 * Puts five puzzle clips on the stage one after another, without starting them, and measures their
 * boards as placed: pieces and outlines must lie within the 1920 by 1080 view, and no piece may
 * touch an outline of its board. collect() hides the difference between the two board structures
 * from the test.
 */
#include "land_fixture.h"

namespace land_test {
namespace {

// Pieces and outlines of every board, as placed.
void collect(const rt::DisplayObjectContainer& board, std::vector<rt::DisplayObjectPtr>& pieces,
             std::vector<rt::DisplayObjectPtr>& outlines) {
  // A split board keeps pieces in boxa and outlines in boxb. Any other board is flat, and there a
  // name starting with "h" marks an outline: "hc1" is one, "pc1" is a piece. Results are appended,
  // so the caller passes empty vectors.
  const auto a = board.child<rt::DisplayObjectContainer>("boxa");
  const auto b = board.child<rt::DisplayObjectContainer>("boxb");
  if (a && b) {
    for (const auto& c : a->children()) pieces.push_back(c);
    for (const auto& c : b->children()) outlines.push_back(c);
    return;
  }
  for (const auto& c : board.children()) (c->name().starts_with("h") ? outlines : pieces).push_back(c);
}

TEST_F(LandTest, EveryBoardStaysOnScreenWithItsPiecesAwayFromTheOutlines) {
  const rt::Rect view{0, 0, 1920, 1080};
  for (const char* name :
       {"LandBalloonPuzzle", "CarPuzzle", "LandSignpostPuzzle", "LandStagePuzzle", "MagicHatPuzzle"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<game::ShapeAssemblyPuzzle> puzzle;
    rt.call([&] {
      puzzle = rt.library().createAs<game::ShapeAssemblyPuzzle>(name);
      puzzle->setPosition(960, 540);
      rt.stage().addChild(puzzle);
    });
    rt.advanceBy(1);
    // With no boards the loop below would pass without checking anything.
    ASSERT_GT(puzzle->boxCount(), 0);
    for (int n = 1; n <= puzzle->boxCount(); ++n) {
      SCOPED_TRACE("box" + std::to_string(n));
      std::vector<rt::DisplayObjectPtr> pieces, outlines;
      collect(*puzzle->board(n), pieces, outlines);
      EXPECT_EQ(pieces.size(), outlines.size());
      for (const auto& p : pieces) {
        const rt::Rect r = p->stageBounds();
        EXPECT_TRUE(view.contains({r.left(), r.top()}) && view.contains({r.right(), r.bottom()})) << p->name();
        for (const auto& o : outlines) EXPECT_FALSE(p->hitTestObject(*o)) << p->name() << " on " << o->name();
      }
      for (const auto& o : outlines) {
        const rt::Rect r = o->stageBounds();
        EXPECT_TRUE(view.contains({r.left(), r.top()}) && view.contains({r.right(), r.bottom()})) << o->name();
      }
    }
    rt.call([&] { rt.stage().removeChild(puzzle.get()); });
  }
}

}  // namespace
}  // namespace land_test
