// What the island's reactions need of its pieces: the road in the order the
// pieces join it, each event clip in a piece that is there before the rabbit
// reaches its point, room for the flight, and an event right after the
// fountain.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "island/island_run.h"

namespace islandtest {
namespace {

// A road point in scene coordinates: the piece's origin, the offset of its roadLayer and the
// point's own offset are added up. Only offsets enter the sum, so it holds as long as piece and
// layer are neither scaled nor rotated.
struct Point {
  int piece = 0;
  std::string name;
  rt::Point at;  // scene units
};

class IslandLayout : public ::testing::Test {
 protected:
  // Builds each piece directly from the library, without a world. Pieces count from 1 but the
  // positions from 0, so piece 1 stands at positions[0]. Checks here are EXPECT, since a
  // constructor can't use the fatal ASSERT macros.
  IslandLayout() {
    const game::PieceTable table = game::islandPieces(run.rt.library());
    for (int n = 1; n <= static_cast<int>(table.positions.size()); ++n) {
      rt::DisplayObjectPtr piece;
      run.rt.call([&] { piece = run.rt.library().create(table.prefix + std::to_string(n)); });
      const rt::Point origin = table.positions[static_cast<std::size_t>(n - 1)];
      auto* holder = dynamic_cast<rt::DisplayObjectContainer*>(piece.get());
      auto road = holder->child<rt::DisplayObjectContainer>("roadLayer");
      EXPECT_NE(road, nullptr) << n;
      if (road)
        for (const auto& p : road->children())
          route.push_back({n, p->name(), {origin.x + road->x() + p->x(), origin.y + road->y() + p->y()}});
      // Clips are keyed by name, so if two pieces held the same name, the later piece would
      // replace the earlier one.
      for (const char* layer : {"backLayer", "frontLayer"})
        if (auto l = holder->child<rt::DisplayObjectContainer>(layer))
          for (const auto& c : l->children())
            if (c->name().starts_with("e_")) clips[c->name()] = {n, c->className()};
    }
  }

  // Gives route.size() for a name that is not on the road, so callers must check the result before
  // they index with it.
  std::size_t indexOf(const std::string& name) const {
    auto it = std::find_if(route.begin(), route.end(), [&](const Point& p) { return p.name == name; });
    return static_cast<std::size_t>(it - route.begin());
  }

  struct Clip {
    int piece = 0;
    std::string className;
  };
  IslandRun run;
  std::vector<Point> route;
  std::map<std::string, Clip> clips;
};

TEST_F(IslandLayout, TheRoadRunsRightAndEveryEventHasItsClipInAPieceAddedBeforeItsPoint) {
  for (std::size_t i = 1; i < route.size(); ++i) EXPECT_GT(route[i].at.x, route[i - 1].at.x) << route[i].name;
  for (const auto& [name, clip] : clips) {
    // Clip and road point share what follows the two-letter prefix: "e_cao" belongs to "r_cao".
    const std::size_t at = indexOf("r_" + name.substr(2));
    ASSERT_LT(at, route.size()) << name << " has no road point";
    EXPECT_LE(clip.piece, route[at].piece) << name;
  }
  EXPECT_EQ(clips.size(), 11u);
}

TEST_F(IslandLayout, TheClipsAreTheOnesTheReactionsExpect) {
  const std::map<std::string, std::string> expected = {
      {"e_flyship", "IslandPuzzleB"}, {"e_cao", "DinoThrowPuzzle"}, {"e_rock", "StatuePuzzle"},
      {"e_penquan", "FountainPuzzle"}, {"e_egg", "EggPuzzleA"},     {"e_cake", "EggPuzzleB"},
      {"e_huoshan", "IslandPuzzleA"}, {"e_luo", "LuoEvent"},        {"e_papa", "TimeShipPuzzle"},
      {"e_bihua", "MuralPuzzle"},     {"e_jump", "StepsPuzzle"}};
  // For a missing clip, operator[] inserts an empty entry, so it shows up here as an empty class
  // name rather than a crash.
  for (const auto& [name, cls] : expected) EXPECT_EQ(clips[name].className, cls) << name;
}

TEST_F(IslandLayout, TheFlightHasTwoPointsAheadInTheFirstPiecesAndTheFountainAnEventRightAfterIt) {
  const std::size_t ship = indexOf("r_flyship");
  // This also catches a missing point, because indexOf then gives size() and size() + 2 fails the
  // check.
  ASSERT_LT(ship + 2, route.size());
  EXPECT_LE(route[ship + 2].piece, 3) << "the landing point and one more before piece 4 exists";
  EXPECT_EQ(route[ship + 2].name, "r_longgu") << "the flight and r_longgu both add piece 4";
  const std::size_t fountain = indexOf("r_penquan");
  ASSERT_LT(fountain + 2, route.size());
  const std::string next = "e_" + route[fountain + 1].name.substr(2);
  // Has to come before the lookup below: a missing clip would give piece 0 there and pass as "at
  // most 8".
  ASSERT_TRUE(clips.contains(next)) << route[fountain + 1].name;
  EXPECT_LE(clips[next].piece, 8) << "pieces 7 and 8 come with the statue";
}

}  // namespace
}  // namespace islandtest
