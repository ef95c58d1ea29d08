// The ocean's assets as the world and its puzzles rely on them: the road
// through the nine pieces, the event clips at their road points, the tail
// puzzle's animation beside it, the eye before its road point, the end
// picture's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/clips/worlds/end_picture.h"
#include "ocean/ocean_run.h"

namespace oceantest {
namespace {

struct Placed {
  int piece = 0;
  std::string layer;
  std::string name;
  std::string className;
  rt::Point at;  // in the scene, where the piece puts it
  int indexInLayer = 0;
  bool takesTouches = true;
};

// Every piece made from the library and laid out at its place in the world's
// table, without a world: road points in route order and the layers' clips.
struct Layout {
  explicit Layout(rt::Library& lib) {
    const game::PieceTable table = game::oceanPieces(lib);
    for (int n = 1; n <= static_cast<int>(table.positions.size()); ++n) {
      auto piece = lib.create(table.prefix + std::to_string(n));
      const rt::Point origin = table.positions[static_cast<std::size_t>(n - 1)];
      pieces.push_back(piece);
      auto road = piece->child<rt::DisplayObjectContainer>("roadLayer");
      if (!road) {
        missingRoad.push_back(n);
        continue;
      }
      for (const auto& p : road->children())
        route.push_back({n, "road", p->name(), p->className(), at(*road, *p, origin)});
      for (const char* layer : {"backLayer", "frontLayer"}) {
        auto holder = piece->child<rt::DisplayObjectContainer>(layer);
        if (!holder) continue;
        int i = 0;
        for (const auto& c : holder->children())
          clips.push_back({n, layer, c->name(), c->className(), at(*holder, *c, origin), i++, c->mouseEnabled()});
      }
    }
  }

  static rt::Point at(const rt::DisplayObject& holder, const rt::DisplayObject& child, rt::Point origin) {
    const rt::Point p = holder.localMatrix().apply({child.x(), child.y()});
    return {p.x + origin.x, p.y + origin.y};
  }
  int routeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < route.size(); ++i)
      if (route[i].name == name) return static_cast<int>(i);
    return -1;
  }
  std::vector<const Placed*> named(const std::string& name) const {
    std::vector<const Placed*> out;
    for (const auto& c : clips)
      if (c.name == name) out.push_back(&c);
    return out;
  }

  std::vector<rt::MovieClipPtr> pieces;
  std::vector<int> missingRoad;
  std::vector<Placed> route;
  std::vector<Placed> clips;
};

struct OceanLayoutTest : ::testing::Test {
  OceanLayoutTest() : run(), layout(run.rt.library()) {}
  OceanRun run;
  Layout layout;
};

TEST_F(OceanLayoutTest, TheRoadRunsRightThroughEveryPieceAndEachPieceTakesUpWhereTheLastLeftOff) {
  EXPECT_TRUE(layout.missingRoad.empty()) << "every piece has a roadLayer";
  ASSERT_GT(layout.route.size(), 20u);
  EXPECT_EQ(layout.route.front().name, "r_start");
  EXPECT_EQ(layout.route.back().name, "r_tai") << "the closing event ends the road";
  for (std::size_t i = 1; i < layout.route.size(); ++i) {
    const Placed& a = layout.route[i - 1];
    const Placed& b = layout.route[i];
    SCOPED_TRACE(a.name + " -> " + b.name);
    EXPECT_TRUE(b.name.starts_with("r_"));
    EXPECT_GT(b.at.x, a.at.x) << "the rabbit never walks back";
    EXPECT_LT(std::hypot(b.at.x - a.at.x, b.at.y - a.at.y), 2000) << "no leap between points or pieces";
  }
}

TEST_F(OceanLayoutTest, EveryEventHasItsClipRightOfItsRoadPointInAPieceThatIsThereInTime) {
  struct Case {
    const char* event;
    const char* className;
    int latestPiece;  // the piece must be in the scene when the rabbit comes
  };
  const std::vector<Case> cases = {
      {"weiba", "TailPuzzle", 2},        {"haicao", "SeaweedPuzzle", 3},   {"beike", "ConchEvent", 4},
      {"haikui", "AnemoneSlotEvent", 5}, {"dance", "ShellDancePuzzle", 6}, {"ship", "ShipwreckPuzzle", 8},
      {"wuzei", "SquidPuzzle", 8},       {"qian", "SubmarinePuzzle", 9},   {"tai", "OceanStagePuzzle", 9},
  };
  int last = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const int point = layout.routeIndex(std::string("r_") + c.event);
    ASSERT_GE(point, 0);
    EXPECT_GT(point, last) << "events in road order";
    last = point;
    const auto clips = layout.named(std::string("e_") + c.event);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->className, c.className);
    EXPECT_LE(clips[0]->piece, c.latestPiece);
    EXPECT_LE(clips[0]->piece, layout.route[static_cast<std::size_t>(point)].piece) << "there before its road point";
    EXPECT_GT(clips[0]->at.x, layout.route[static_cast<std::size_t>(point)].at.x) << "the rabbit faces it";
  }
  const int zoom = layout.routeIndex("r_qian_before");
  ASSERT_GE(zoom, 0);
  EXPECT_EQ(zoom + 1, layout.routeIndex("r_qian")) << "zoomed out just before the submarine";
}

TEST_F(OceanLayoutTest, TheTailAnimationIsTheFirstMvOfTheTailPuzzlesLayer) {
  const auto tail = layout.named("e_weiba");
  ASSERT_EQ(tail.size(), 1u);
  // The layer fills in the order the pieces are added; the first "mv" in it wins.
  const Placed* first = nullptr;
  for (const auto& c : layout.clips)
    if (c.layer == tail[0]->layer && c.name == "mv" && c.piece <= tail[0]->piece) {
      if (!first || c.piece < first->piece || (c.piece == first->piece && c.indexInLayer < first->indexInLayer))
        first = &c;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->piece, tail[0]->piece);
  EXPECT_EQ(first->className, "FishTailAnim");
}

TEST_F(OceanLayoutTest, TheEyeWaitsInAFrontLayerBeforeItsRoadPointAndTheSceneryIsOnlyScenery) {
  const auto eyes = layout.named("eyeMc");
  ASSERT_EQ(eyes.size(), 1u);
  EXPECT_EQ(eyes[0]->layer, "frontLayer");
  const int point = layout.routeIndex("r_eye");
  ASSERT_GE(point, 0);
  EXPECT_LE(eyes[0]->piece, layout.route[static_cast<std::size_t>(point)].piece);
  EXPECT_GT(point, layout.routeIndex("r_beike"));
  // Scenery neither registers as an event (only the events and the eye begin
  // with "e") nor takes a touch meant for a puzzle board behind or beneath it.
  for (const auto& c : layout.clips) {
    if (c.name.starts_with("e_")) continue;
    EXPECT_TRUE(!game::namesEvent(c.name) || c.name == "eyeMc") << c.name;
    EXPECT_FALSE(c.takesTouches) << c.className << " in piece " << c.piece;
  }
}

TEST_F(OceanLayoutTest, TheEndPictureHasItsExitItsAnimationAndNineShapeButtons) {
  auto world = run.rt.library().create("OceanWorld");
  auto picture = world->child<game::EndPicture>("picMc");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->getChildByName("bg"), nullptr);
  auto con = picture->child<rt::MovieClip>("con");
  ASSERT_NE(con, nullptr);
  EXPECT_NE(con->getChildByName("btc"), nullptr);
  EXPECT_NE(con->getChildByName("mm"), nullptr);
  for (int i = 1; i <= game::OceanWorld::kEndButtons; ++i) {
    auto bt = con->getChildByName("bt" + std::to_string(i));
    ASSERT_NE(bt, nullptr) << i;
    EXPECT_TRUE(bt->className().starts_with("Piece")) << bt->className();
    EXPECT_FALSE(bt->propText("shape").empty()) << bt->className();
  }
}

}  // namespace
}  // namespace oceantest
