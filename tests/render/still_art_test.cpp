// Still art under a container flagged cacheAsBitmap: drawn once into tiles,
// placed at whole pixels, drawn again only when it changes.
#include "runtime/render/still_art.h"

#include <gtest/gtest.h>

#include "render/scene.h"
#include "runtime/core/movie_clip.h"

namespace {

constexpr std::uint32_t kGreen = 0x00FF00;

struct Backdrop {
  explicit Backdrop(rt::Runtime& rt) : holder(scene::sprite(rt, rt.stage())) {
    holder->setCacheAsBitmap(true);
    scene::rect(rt, *holder, {0, 0, 300, 200});
    round = rt.make<rt::Shape>();
    round->graphics().drawCircle(150, 100, 60.5, {scene::kBlue, 1});
    holder->addChild(round);
  }
  std::shared_ptr<rt::Sprite> holder;
  std::shared_ptr<rt::Shape> round;
};

bool sameRows(const rt::Renderer& a, const rt::Renderer& b, int shift) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x + shift < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x + shift, y)) return false;
  return true;
}

TEST(StillArt, MovesAtWholePixelsWithoutDrawingItsTilesAgain) {
  rt::Runtime rt(rt::Runtime::Options{640, 300, 24});
  Backdrop art(rt);
  art.holder->setX(20.2);
  rt::Renderer moving(rt::RenderOptions{0xFFFFFF, 1});
  moving.draw(rt.stage());
  const auto first = moving.stillArt().tilesDrawn;
  EXPECT_GT(first, 0u);
  rt::Renderer before(rt::RenderOptions{0xFFFFFF, 1});
  before.draw(rt.stage());

  // Less than half a pixel: the same pixels.
  art.holder->setX(20.4);
  (void)moving.drawChanges(rt.stage());
  EXPECT_TRUE(sameRows(before, moving, 0));
  // A pixel and a bit: the same picture one pixel to the right.
  art.holder->setX(21.3);
  (void)moving.drawChanges(rt.stage());
  EXPECT_TRUE(sameRows(before, moving, 1));
  EXPECT_EQ(moving.stillArt().tilesDrawn, first);

  // A new scale or new content draws the tiles again.
  art.holder->setScale(1.25);
  (void)moving.drawChanges(rt.stage());
  const auto scaled = moving.stillArt().tilesDrawn;
  EXPECT_GT(scaled, first);
  art.round->graphics().drawRect(0, 0, 10, 10, {kGreen, 1});
  (void)moving.drawChanges(rt.stage());
  EXPECT_GT(moving.stillArt().tilesDrawn, scaled);
}

TEST(StillArt, ChildrenThatAnimateAreDrawnBetweenTheRuns) {
  rt::Runtime rt(rt::Runtime::Options{400, 300, 24});
  auto holder = scene::sprite(rt, rt.stage());
  holder->setCacheAsBitmap(true);
  scene::rect(rt, *holder, {0, 0, 100, 100});
  // A glow makes a child live: it is drawn each frame, above the red run
  // and below the green one.
  auto live = scene::rect(rt, *holder, {50, 50, 100, 100}, scene::kBlue);
  live->setGlow(rt::GlowFilter{0x000000, 0.01, 1, 1, 1});
  scene::rect(rt, *holder, {100, 100, 100, 100}, kGreen);
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 1});
  r.draw(rt.stage());
  EXPECT_EQ(r.pixel(25, 25), scene::kRedPixel);
  EXPECT_EQ(r.pixel(75, 75), (rt::Rgba{0, 0, 255, 255}));
  EXPECT_EQ(r.pixel(125, 125), (rt::Rgba{0, 255, 0, 255}));

  // The live child moves by fractions of a pixel; the runs keep their tiles.
  const auto drawn = r.stillArt().tilesDrawn;
  live->setX(30.5);
  (void)r.drawChanges(rt.stage());
  EXPECT_EQ(r.stillArt().tilesDrawn, drawn);
  EXPECT_EQ(r.pixel(85, 75), (rt::Rgba{0, 0, 255, 255}));
}

bool samePicture(const rt::Renderer& a, const rt::Renderer& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

// A flagged holder at (x, y) holding a blue disc of radius r at (cx, 0).
std::shared_ptr<rt::Sprite> cachedDisc(rt::Runtime& rt, double x, double y, double cx, double r) {
  auto holder = scene::sprite(rt, rt.stage());
  holder->setCacheAsBitmap(true);
  holder->setPosition(x, y);
  auto disc = rt.make<rt::Shape>();
  disc->graphics().drawCircle(cx, 0, r, {scene::kBlue, 1});
  holder->addChild(disc);
  return holder;
}

TEST(StillArt, ALookThatComesBackIsDrawnFromTheTilesItHadAndShowsAsDrawnAfresh) {
  // A wheel turning through the same few looks, as on the menu's button.
  rt::Runtime rt(rt::Runtime::Options{400, 300, 24});
  auto holder = cachedDisc(rt, 200.3, 150.6, 60, 25);
  holder->addChildAt(scene::rect(rt, *holder, {-80, -10, 160, 20}), 0);
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 1});
  r.draw(rt.stage());
  // The first turn through the looks draws them; after it they are placed.
  const struct {
    double turn;
    bool drawsTiles;
  } frames[] = {{30, true}, {60, true}, {0, false}, {30, false}, {60, false}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.turn);
    const auto before = r.stillArt().tilesDrawn;
    holder->setRotation(f.turn);
    (void)r.drawChanges(rt.stage());
    EXPECT_EQ(r.stillArt().tilesDrawn > before, f.drawsTiles);
    rt::Renderer fresh(rt::RenderOptions{0xFFFFFF, 1});
    fresh.draw(rt.stage());
    EXPECT_TRUE(samePicture(r, fresh));
  }
}

TEST(StillArt, ABigStageKeepsLooksThatAFrameOfItsSizeNeeds) {
  // Eight looks of a 1000-pixel disc take 32 MB: more than 24 MB, less than
  // three frames of 2560 x 1440. A second turn through them draws nothing.
  rt::Runtime rt(rt::Runtime::Options{2560, 1440, 24});
  auto holder = cachedDisc(rt, 1280, 720, 0, 500);
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 1});
  r.draw(rt.stage());
  std::uint64_t afterFirstTurn = 0;
  for (int round = 0; round < 2; ++round) {
    for (int look = 0; look < 8; ++look) {
      holder->setRotation(5.0 * look);
      (void)r.drawChanges(rt.stage());
    }
    if (round == 0) afterFirstTurn = r.stillArt().tilesDrawn;
  }
  EXPECT_EQ(r.stillArt().tilesDrawn, afterFirstTurn);
}

TEST(StillArt, ATurnedCircleTakesTheTileItsSizeNeedsNotItsTurnedBox) {
  // 240 pixels across; its box turned by 45 degrees would be 340.
  rt::Runtime rt(rt::Runtime::Options{800, 600, 24});
  cachedDisc(rt, 400, 300, 0, 116)->setRotation(45);
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 1});
  r.draw(rt.stage());
  EXPECT_EQ(r.stillArt().tilesKept, 1u);
  // Nothing of it is cut: its rim shows on all four sides.
  for (const auto& [x, y] : {std::pair{288, 300}, {512, 300}, {400, 188}, {400, 412}})
    EXPECT_EQ(r.pixel(x, y), (rt::Rgba{0, 0, 255, 255})) << x << ", " << y;
}

// One frame's tiles for the rows.
void drawFrame(rt::StillArt& art, const rt::Stage& stage, const std::vector<rt::PixelRect>& rows) {
  art.place(stage);
  art.rasterise(rows, nullptr);
}

TEST(StillArt, KeepsNoMoreTilesThanItsBudgetOnceTheyAreNotNeeded) {
  rt::Runtime rt(rt::Runtime::Options{1200, 800, 24});
  auto holder = scene::sprite(rt, rt.stage());
  holder->setCacheAsBitmap(true);
  scene::rect(rt, *holder, {0, 0, 1200, 800});
  rt::StillArt art(1, 2 * rt::StillArt::kTileBytes);
  drawFrame(art, rt.stage(), {{0, 0, 1200, 800}});
  art.endFrame();
  // All were needed by the frame, so all stay: 5 x 4 tiles, the last
  // column and row cut at the drawing's edge.
  EXPECT_EQ(art.tileCount(), 5u * 4u);
  EXPECT_GT(art.bytes(), 2 * rt::StillArt::kTileBytes);
  drawFrame(art, rt.stage(), {{0, 0, 100, 100}});
  art.endFrame();
  EXPECT_LE(art.bytes(), 2 * rt::StillArt::kTileBytes);
  // The one still needed was kept.
  EXPECT_EQ(art.tilesDrawn(), 20u);
  drawFrame(art, rt.stage(), {{0, 0, 100, 100}});
  EXPECT_EQ(art.tilesDrawn(), 20u);
}

TEST(StillArt, AFrameInOnePieceRasterisesEveryTileWhateverTheThreads) {
  // Below the size drawn in cells there are no drawing workers.
  rt::Runtime rt(rt::Runtime::Options{400, 300, 24});
  auto holder = scene::sprite(rt, rt.stage());
  holder->setCacheAsBitmap(true);
  scene::rect(rt, *holder, {0, 0, 400, 300});
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 3});
  r.draw(rt.stage());
  for (const auto& [x, y] : {std::pair{10, 10}, {300, 10}, {10, 280}, {300, 280}})
    EXPECT_EQ(r.pixel(x, y), scene::kRedPixel) << x << ", " << y;
}

// The stage drawn with the holder drawn as always, then from its tiles.
struct PlainThenCached {
  rt::Renderer plain;
  rt::Renderer cached;
};
PlainThenCached drawnPlainThenCached(rt::Runtime& rt, rt::DisplayObject& holder) {
  PlainThenCached out{rt::Renderer(rt::RenderOptions{0xFFFFFF, 1}), rt::Renderer(rt::RenderOptions{0xFFFFFF, 1})};
  out.plain.draw(rt.stage());
  holder.setCacheAsBitmap(true);
  out.cached.draw(rt.stage());
  return out;
}

TEST(StillArt, TurnedEllipsesAndTheirOutlinesAreNotCutByTheirTiles) {
  // Tiles fitted to turned ellipses must still hold their whole outlines,
  // hairlines included. Drawn in a tile, an edge may differ by a dozen
  // levels; a cut outline would show the white behind it.
  for (const double turn : {0.0, 20.0, 45.0, 70.0, 90.0, 135.0}) {
    SCOPED_TRACE(turn);
    rt::Runtime rt(rt::Runtime::Options{640, 480, 24});
    auto holder = scene::sprite(rt, rt.stage());
    holder->setPosition(320, 240);
    holder->setRotation(turn);
    holder->setScale(1.3);
    auto shape = rt.make<rt::Shape>();
    rt::Primitive wide;
    wide.kind = rt::Primitive::Kind::Ellipse;
    wide.rect = {-120, -45, 240, 90};
    wide.fill = rt::Fill{kGreen, 1};
    wide.stroke = rt::Stroke{scene::kBlue, 12, 1};
    shape->graphics().add(wide);
    rt::Primitive thin = wide;
    thin.rect = {-40, -110, 80, 220};
    thin.fill.reset();
    thin.stroke = rt::Stroke{scene::kRed, 0, 1};
    shape->graphics().add(thin);
    holder->addChild(shape);
    const auto [plain, cached] = drawnPlainThenCached(rt, *holder);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_TRUE(scene::near(cached.pixel(x, y), plain.pixel(x, y), 40)) << x << ", " << y;
  }
}

TEST(StillArt, TilesWithClearAndHalfCoveredPixelsShowWhatIsUnderThem) {
  // Red under a cached run of a translucent square, a circle with soft
  // edges and a clear gap: the run's pixels are blended, copied where they
  // cover, and nothing of the red is lost, as when drawn without the cache.
  rt::Runtime rt(rt::Runtime::Options{640, 480, 24});
  scene::rect(rt, rt.stage(), {0, 0, 640, 480});
  auto holder = scene::sprite(rt, rt.stage());
  scene::rect(rt, *holder, {20, 20, 300, 200}, scene::kBlue, 0.5);
  auto round = rt.make<rt::Shape>();
  round->graphics().drawCircle(420.5, 300.5, 150.3, {kGreen, 1});
  holder->addChild(round);
  const auto [plain, cached] = drawnPlainThenCached(rt, *holder);
  for (int y = 0; y < 480; y += 3)
    for (int x = 0; x < 640; x += 3)
      ASSERT_TRUE(scene::near(cached.pixel(x, y), plain.pixel(x, y))) << x << ", " << y;
}

}  // namespace
