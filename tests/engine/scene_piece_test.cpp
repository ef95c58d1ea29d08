// Emptying scene pieces into the scene, and culling.
#include <gtest/gtest.h>

#include "engine/world_fixture.h"

namespace enginetest {
namespace {

std::vector<std::string> names(const std::vector<rt::DisplayObjectPtr>& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o->name());
  return out;
}

TEST(ScenePieces, EmptyIntoTheLayersInRouteOrderWithTheirStyles) {
  WorldRun run;
  const auto& lists = run.world->lists();
  const auto& layers = run.world->layers();
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(lists.pots), (Names{"r_start", "r_a", "r_quick", "r_b", "r_cam", "r_end"}));
  // Any name beginning with "e" registers, back layer before front layer.
  EXPECT_EQ(names(lists.events), (Names{"e_quick", "e_cam", "eyeMc"}));
  EXPECT_EQ(lists.stuffs.size(), 6u + 2u + 2u);
  EXPECT_EQ(layers.bgLayer->numChildren(), 1);
  EXPECT_EQ(layers.frontLayer->numChildren(), 2);

  // At the same place: piece 2 sits at x 2000 in the scene.
  EXPECT_DOUBLE_EQ(run.pot("r_cam")->x(), 3600);
  EXPECT_DOUBLE_EQ(run.pot("r_a")->rotation(), -4);
  EXPECT_EQ(run.pot("r_cam")->propNumber("style"), 1);
  EXPECT_EQ(run.event("e_cam")->propNumber("style"), 2);
  EXPECT_EQ(layers.backLayer->getChildByName("tree")->propNumber("style"), 0);
  EXPECT_EQ(layers.bgLayer->getChildAt(0)->propNumber("style"), 0);
  // Moved clips stand still.
  EXPECT_FALSE(run.event("e_quick")->isPlaying());

  // The emptied pieces stay behind, empty, on top of the scene.
  auto top = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layers.scene->getChildAt(layers.scene->numChildren() - 1));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->className(), "TSCENE2");
  EXPECT_EQ(top->child<rt::DisplayObjectContainer>("roadLayer")->numChildren(), 0);
}

TEST(ScenePieces, LaterPiecesAppendAndBackgroundsGoToTheBottom) {
  WorldRun run;
  const auto& lists = run.world->lists();
  const auto firstBg = run.world->layers().bgLayer->getChildAt(0);
  const std::size_t pots = lists.pots.size();
  const std::size_t stuffs = lists.stuffs.size();
  // Piece 3 has an empty road layer: no road point, but its bg, two clips behind and the marker.
  run.world->addScene(3);
  EXPECT_EQ(lists.pots.size(), pots);
  EXPECT_EQ(lists.stuffs.size(), stuffs + 3);
  EXPECT_EQ(run.world->layers().bgLayer->getChildAt(1), firstBg);
  EXPECT_DOUBLE_EQ(run.world->layers().bgLayer->getChildAt(0)->x(), 4000);

  // A piece added a second time adds its points and clips again, after the rest.
  run.world->addScene(1);
  EXPECT_EQ(lists.pots.size(), pots + 3);
  EXPECT_EQ(lists.pots.back()->name(), "r_quick");
  EXPECT_EQ(names(lists.events).back(), "e_quick");

  // Numbers outside the table are refused with a note.
  run.world->addScene(9);
  EXPECT_TRUE(run.logged("has no scene piece 9"));
}

TEST(ScenePieces, OnlyTheIslandRunsInitOnBackLayerClipsWhileStillInThePiece) {
  struct Case {
    game::WorldParams params;
    int inits;
  };
  for (const Case& c : {Case{game::islandParams(), 1}, Case{game::oceanParams(), 0}, Case{game::parkParams(), 0}}) {
    WorldRun run({.params = c.params});
    run.world->addScene(3);
    auto gate = run.world->layers().backLayer->child<TestInitClip>("gate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->inits, c.inits);
    if (c.inits) {
      EXPECT_EQ(gate->pieceAtInit, "TSCENE3");
    }
  }
}

}  // namespace
}  // namespace enginetest
