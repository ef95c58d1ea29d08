// What the child sees of each board as it pops in, with the camera on the
// board as the world puts it there (StepsPuzzle climbs: its later boards are
// looked at where the camera goes): every piece and outline large enough to
// take, on the screen, and the piece itself under a press at its centre.
//
// With ISLAND_SNAPSHOTS set to a folder, every board and every closing is
// also written there as a PNG, for a person to look at:
//   ISLAND_SNAPSHOTS=/tmp/island build/tests/test_island_puzzles --gtest_filter='*OnScreen*'
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "island_fixture.h"
#include "runtime/render/snapshot.h"

namespace island_test {
namespace {

constexpr double kMinPixels = 80;

struct Case {
  std::string layer;
  std::string name;
  std::function<std::shared_ptr<game::ShapeAssemblyPuzzle>(IslandTest&)> start;
};

template <class P>
Case make(std::string layer, std::string name) {
  return {layer, name, [layer, name](IslandTest& t) { return t.start<P>(layer, name); }};
}

class OnScreen : public IslandTest {
 protected:
  void snapshot(const std::string& file) {
    const char* dir = std::getenv("ISLAND_SNAPSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    rt::writeStagePng(rt, std::filesystem::path(dir) / (file + ".png"));
  }

  // The camera on the board: StepsPuzzle's world brings each board's point
  // to the middle of the view; the others are framed where they stand.
  void frame(const game::ShapeAssemblyPuzzle& puzzle, bool climbs) {
    scene->setPosition(0, 0);
    if (!climbs) return;
    const rt::Point at = puzzle.nowbox()->localToGlobal({0, 0});
    scene->setPosition(960 - at.x, 540 - at.y);
  }

  void inspect(const game::ShapeAssemblyPuzzle& puzzle) {
    const auto& board = puzzle.nowbox();
    std::vector<rt::DisplayObjectPtr> pieces;
    std::vector<rt::DisplayObjectPtr> outlines;
    if (auto a = board->child<rt::DisplayObjectContainer>("boxa")) {
      pieces = a->children();
      outlines = board->child<rt::DisplayObjectContainer>("boxb")->children();
    } else {
      for (const auto& c : board->children()) (c->name()[0] == 't' ? pieces : outlines).push_back(c);
    }
    for (const auto& o : outlines) {
      const rt::Rect b = o->stageBounds();
      EXPECT_GE(std::min(b.width, b.height), kMinPixels) << o->name();
      EXPECT_TRUE(inView(b)) << o->name();
    }
    for (const auto& p : pieces) {
      const rt::Rect b = p->stageBounds();
      EXPECT_GE(std::min(b.width, b.height), kMinPixels) << p->name();
      EXPECT_TRUE(inView(b)) << p->name();
      bool reached = false;
      for (const rt::DisplayObject* o = rt.stage().hitTarget(b.center()).get(); o; o = o->parent())
        reached = reached || o == p.get();
      EXPECT_TRUE(reached) << p->name() << " is covered at its centre";
    }
  }

  static bool inView(const rt::Rect& b) {
    return b.left() >= 0 && b.top() >= 0 && b.right() <= 1920 && b.bottom() <= 1080;
  }
};

TEST_F(OnScreen, EveryBoardIsLargeUncoveredAndOnScreen) {
  const std::vector<Case> cases = {
      make<game::TimeShipPuzzle>("shipLayer", "e_papa"),
      make<game::IslandPuzzleA>("volcanoLayer", "e_huoshan"),
      make<game::DinoThrowPuzzle>("throwLayer", "e_cao"),
      make<game::IslandPuzzleB>("flyLayer", "e_flyship"),
      make<game::StatuePuzzle>("statueLayer", "e_rock"),
      make<game::EggPuzzleA>("eggLayer", "e_egg"),
      make<game::FountainPuzzle>("fountainLayer", "e_penquan"),
      make<game::EggPuzzleB>("cakeLayer", "e_cake"),
      make<game::StepsPuzzle>("stepsLayer", "e_jump"),
      make<game::MuralPuzzle>("muralLayer", "e_bihua"),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doneAt.clear();
    rabbit->setVisible(true);
    const auto puzzle = c.start(*this);
    const bool climbs = dynamic_cast<game::StepsPuzzle*>(puzzle.get()) != nullptr;
    const std::string file = puzzle->className();
    int seen = 0;
    while (doneAt.empty() && rt.now() < 3600000) {
      const auto& board = puzzle->nowbox();
      if (board && board->visible() && puzzle->bid() > seen && puzzle->count() < puzzle->total()) {
        seen = puzzle->bid();
        rt.advanceBy(600);
        frame(*puzzle, climbs);
        inspect(*puzzle);
        snapshot(file + "_board" + std::to_string(seen));
        playBoard(puzzle);
        if (seen == puzzle->boxCount()) {
          rt.advanceBy(3000);
          snapshot(file + "_closing");
        }
      } else {
        rt.advanceBy(100);
      }
    }
    EXPECT_EQ(seen, puzzle->boxCount());
    EXPECT_EQ(doneAt.size(), 1u);
    scene->setPosition(0, 0);
  }
}

}  // namespace
}  // namespace island_test
