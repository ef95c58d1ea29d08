// The overlay's creation, its tiles' layout and when it happens, and what a
// resize moves.
#include <gtest/gtest.h>

#include "promo/promo_fixture.h"

namespace {

using game::CrossPromo;

TEST_F(PromoTest, MadeHiddenWithItsTwoPageButtonsHiddenAndAnEmptyTileLayerOnTop) {
  auto p = promo();
  // Both calls must give the same object, as the tests and the show and hide functions reach the
  // overlay without passing it around.
  EXPECT_EQ(p, promo()) << "one overlay a run";
  EXPECT_FALSE(p->visible());
  EXPECT_FALSE(p->parentButton()->visible());
  EXPECT_FALSE(p->moreButton()->visible());
  EXPECT_TRUE(p->videoButton()->visible());
  ASSERT_TRUE(p->tileLayer());
  // Children are drawn in order, so the last one lies above the buttons.
  EXPECT_EQ(p->getChildAt(p->numChildren() - 1), p->tileLayer());
  EXPECT_EQ(p->tileLayer()->numChildren(), 0);
}

// The four tiles are 200 high and share the rest of the 1080 in five equal gaps: (1080 - 800) / 5
// = 56. The first centre is at 56 + 100 = 156 and the next ones follow 256 apart.
TEST_F(PromoTest, OnAPhoneScreenFourTilesRunDownTheLeftEdgeWithTheirEntries) {
  auto p = promoOnMain();
  toReady(3);
  const auto tiles = p->tiles();
  // Stops the test here on another count, because the loop indexes arrays of four.
  ASSERT_EQ(tiles.size(), 4u);
  const double ys[] = {156, 412, 668, 924};
  // Three entries for four tiles: the fourth wraps round to a0, and its picture with it.
  const char* links[] = {"a0", "a1", "a2", "a0"};
  const char* pictures[] = {"cp_sea", "cp_farm", "cp_space", "cp_sea"};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& tile = *tiles[i];
    EXPECT_EQ(tile.name(), "c" + std::to_string(i));
    EXPECT_EQ(tile.className(), i % 2 == 0 ? "TPL_CP1" : "TPL_CP2");
    EXPECT_DOUBLE_EQ(tile.x(), 100);
    EXPECT_DOUBLE_EQ(tile.y(), ys[i]);
    EXPECT_DOUBLE_EQ(tile.scaleX(), 1);
    EXPECT_DOUBLE_EQ(tile.initScale(), 1);
    EXPECT_EQ(tile.link(), std::string("https://store.example/app/") + links[i]);
    auto picture = pictureOf(tile);
    // pictureOf gives null for more than one child as well, so this also rules out a second
    // picture in the holder.
    ASSERT_TRUE(picture) << "every tile shows its entry's picture";
    EXPECT_EQ(picture->name(), pictures[i]);
    EXPECT_DOUBLE_EQ(picture->x(), 0);
    EXPECT_DOUBLE_EQ(picture->y(), 0);
    // With its children out of the mouse's way, a press on the picture goes to the tile itself.
    EXPECT_FALSE(tile.mouseChildren());
  }
  EXPECT_EQ(pictureOf(*tiles[0])->className(), "CpSeaIcon");
  // A display object has one parent at a time, so a single shared picture would leave the first
  // tile when the fourth took it.
  EXPECT_NE(pictureOf(*tiles[0]), pictureOf(*tiles[3])) << "a shared entry gives each tile its own copy";
  EXPECT_TRUE(manager().resourceClip()->getChildByName("cp_sea")) << "the resource clip keeps its originals";
}

// A screen size and the column expected on it. `ys` needs one centre for each of the `tiles`,
// since the test reads it by tile index.
struct ScreenCase {
  double width, height;
  std::size_t tiles;
  double x, scale;
  std::vector<double> ys;
};

class PromoScreens : public PromoTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PromoScreens, TheColumnFollowsTheFittingAtArrival) {
  const ScreenCase& c = GetParam();
  // The fitting has to be in place before the content arrives, because the layout reads it then
  // and a later resize does not move the tiles.
  fitTo(c.width, c.height);
  auto p = promoOnMain();
  // Four entries fill the wide screen's four tiles without a repeat and make the pad's fifth tile
  // wrap to the first.
  toReady(4);
  const auto tiles = p->tiles();
  ASSERT_EQ(tiles.size(), c.tiles);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(tiles[i]->x(), c.x, 1e-9);
    EXPECT_NEAR(tiles[i]->y(), c.ys[i], 1e-9);
    EXPECT_NEAR(tiles[i]->scaleY(), c.scale, 1e-9);
    EXPECT_NEAR(tiles[i]->initScale(), c.scale, 1e-9);
    EXPECT_TRUE(pictureOf(*tiles[i]));
  }
  if (c.tiles == 5) {
    EXPECT_EQ(tiles[4]->link(), tiles[0]->link()) << "the fifth tile repeats the first entry";
    EXPECT_EQ(pictureOf(*tiles[4])->name(), pictureOf(*tiles[0])->name());
  }
}

// Wide: scale 1.25, h 250, gap 16. Pad 2048 x 1536: scale 16/15, h 640/3,
// gap (1536 - 3200/3) / 6.
constexpr double kPadScale = 2048.0 / 1920;
// A tile's height on the pad, 200 * 16/15 = 213.33.
constexpr double kPadH = 200 * kPadScale;
// Five tiles leave six gaps, counting those above the first and below the last: (1536 - 1066.67) /
// 6 = 78.22. Tile i, from 0, is then centred at (i + 1) gaps plus (i + 0.5) heights, so the first
// is at 78.22 + 106.67 = 184.89.
constexpr double kPadGap = (1536 - 5 * kPadH) / 6;
// On the wide screen the gap is (1080 - 4 * 250) / 5 = 16, so the first centre is 16 + 125 = 141
// and the step 266.
INSTANTIATE_TEST_SUITE_P(Screens, PromoScreens,
                         ::testing::Values(ScreenCase{2400, 1080, 4, 125, 1.25, {141, 407, 673, 939}},
                                           ScreenCase{2048,
                                                      1536,
                                                      5,
                                                      100 * kPadScale,
                                                      kPadScale,
                                                      {kPadGap + kPadH / 2, 2 * kPadGap + 1.5 * kPadH,
                                                       3 * kPadGap + 2.5 * kPadH, 4 * kPadGap + 3.5 * kPadH,
                                                       5 * kPadGap + 4.5 * kPadH}}));

// Seven entries are more than the tiles can show, so a second layout would bring new links and be
// seen. The count goes up by one for the whole set of four tiles, not for each tile.
TEST_F(PromoTest, TheLayoutTakesOneTurnOfTheRotationAndHappensOnceARun) {
  auto p = promoOnMain();
  toReady(7);
  ASSERT_EQ(manager().cpCount(), 1);
  const auto first = p->tiles();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[3]->link(), "https://store.example/app/a3");

  const std::size_t mark = lines.size();
  // Asks for a second layout directly; it must leave the tiles and the count alone and say so in
  // the log.
  rt.call([&] { p->initCrosspromos(); });
  EXPECT_EQ(p->tiles(), first) << "no second set over the first";
  EXPECT_EQ(manager().cpCount(), 1);
  EXPECT_TRUE(loggedStarting("[CrossPromo] the tiles are laid out already"));

  // Shows and hides, and a trip off the stage and back, keep the same tiles.
  for (int i = 0; i < 3; ++i) {
    game::showCrossPromo(rt);
    EXPECT_TRUE(p->visible());
    game::hideCrossPromo(rt);
    EXPECT_FALSE(p->visible());
  }
  // `p` keeps the overlay alive while it has no parent.
  rt.call([&] {
    main->removeChild(p.get());
    main->addChild(p);
  });
  EXPECT_EQ(p->tiles(), first);
  EXPECT_EQ(manager().cpCount(), 1);
  // The one line is the refusal of the direct call above. The shows, the hides and the return to
  // the stage log nothing, so the return does not even try a second layout.
  EXPECT_EQ(logged(mark).size(), 1u) << testing::PrintToString(logged(mark));
}

TEST_F(PromoTest, OffTheTreeAtArrivalItWaitsAndLaysOutWhenPutOnTheStage) {
  auto p = promo();
  toReady(3);
  EXPECT_TRUE(manager().isResReady());
  EXPECT_TRUE(p->tiles().empty());
  EXPECT_EQ(manager().cpCount(), 0) << "nothing is taken from the rotation while it waits";

  // Being put on the stage is what starts the layout that the arrival could not do.
  rt.call([&] { main->addChild(p); });
  EXPECT_EQ(p->tiles().size(), 4u);
  EXPECT_EQ(manager().cpCount(), 1);
}

TEST_F(PromoTest, MadeAfterArrivalItLaysOutWhenPutOnTheStage) {
  toReady(3);
  EXPECT_TRUE(loggedStarting("[ExternalResManager] the resource clip is ready; no cross-promotion overlay"));
  auto p = promo();
  // The content is there already, but making the overlay is not enough: it has no place on the
  // stage yet.
  EXPECT_TRUE(p->tiles().empty());
  rt.call([&] { main->addChild(p); });
  EXPECT_EQ(p->tiles().size(), 4u);
}

TEST_F(PromoTest, WithoutTheResourceClipThereAreNoTiles) {
  auto p = promoOnMain();
  toConfig("not json");
  // Loading has ended although the config could not be read, so the lack of tiles is final and not
  // just a matter of waiting.
  EXPECT_TRUE(manager().loadingEnded());
  EXPECT_TRUE(p->tiles().empty());
  // The return to the stage is the other moment at which a layout can start, so it is tried as
  // well.
  rt.call([&] {
    main->removeChild(p.get());
    main->addChild(p);
  });
  EXPECT_TRUE(p->tiles().empty());
}

TEST_F(PromoTest, AResizeReanchorsTheButtonsAndLeavesTheTiles) {
  auto p = promoOnMain();
  // The places at scale 1, from which the moved ones are derived: 1920 - 230 = 1690 and 1080 - 90
  // = 990.
  EXPECT_DOUBLE_EQ(p->videoButton()->x(), 1690);
  EXPECT_DOUBLE_EQ(p->moreButton()->y(), 990);
  toReady(3);
  fitTo(2400, 1080);
  // x: 1920 scaleX - (1920 - x) scale; y from the top: y scale; from the
  // bottom: 1080 scaleY - (1080 - y) scale.
  struct Want {
    std::shared_ptr<rt::MovieClip> button;
    double x, y;
  };
  // With a scale of 1.25 the buttons keep their scaled distance from their own edges: the video
  // button goes to 2400 - 287.5 = 2112.5 and the lower one to 1080 - 112.5 = 967.5.
  for (const Want& w :
       {Want{p->parentButton(), 2400 - 90 * 1.25, 90 * 1.25}, Want{p->videoButton(), 2400 - 230 * 1.25, 90 * 1.25},
        Want{p->moreButton(), 2400 - 90 * 1.25, 1080 - 90 * 1.25}}) {
    SCOPED_TRACE(w.button->name());
    EXPECT_DOUBLE_EQ(w.button->x(), w.x);
    EXPECT_DOUBLE_EQ(w.button->y(), w.y);
    EXPECT_DOUBLE_EQ(w.button->scaleX(), 1.25);
  }
  const auto tiles = p->tiles();
  ASSERT_EQ(tiles.size(), 4u);
  // Still the values of the 1920 x 1080 layout; one made at 2400 x 1080 would put the first tile
  // at 141 and the last at 939.
  EXPECT_DOUBLE_EQ(tiles[0]->y(), 156);
  EXPECT_DOUBLE_EQ(tiles[3]->y(), 924);
  EXPECT_DOUBLE_EQ(tiles[0]->scaleX(), 1);
}

}  // namespace
