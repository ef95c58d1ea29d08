// Drawing only what changed must give the picture a full draw gives, pixel
// for pixel, whatever changed in the tree, still art from cached tiles
// included.
#include "runtime/render/damage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "render/scene.h"
#include "runtime/core/text_field.h"
#include "runtime/render/pixel_rect.h"

namespace {

// Rows of both images equal, byte for byte.
::testing::AssertionResult samePicture(const rt::Renderer& a, const rt::Renderer& b) {
  const rt::PixelView pa = a.pixels(), pb = b.pixels();
  if (pa.width != pb.width || pa.height != pb.height) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < pa.height; ++y) {
    const auto* ra = pa.data + static_cast<std::size_t>(y) * pa.stride;
    const auto* rb = pb.data + static_cast<std::size_t>(y) * pb.stride;
    if (std::memcmp(ra, rb, static_cast<std::size_t>(pa.width) * 4) == 0) continue;
    int x = 0;
    while (std::memcmp(ra + x * 4, rb + x * 4, 4) == 0) ++x;
    return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): " << a.pixel(x, y)
                                         << " against " << b.pixel(x, y);
  }
  return ::testing::AssertionSuccess();
}

// Random trees of shapes, text and sprites, changed at random.
class RandomScene {
 public:
  RandomScene(rt::Runtime& rt, unsigned seed) : rt_(rt), rnd_(seed) {
    for (int i = 0; i < 6; ++i) addSubtree(rt_.stage(), 2);
  }

  // One random change somewhere in the tree.
  void change() {
    std::vector<rt::DisplayObjectPtr> all;
    rt_.stage().forEachDescendant([&](rt::DisplayObject& d) { all.push_back(d.shared_from_this()); });
    if (all.empty()) {
      addSubtree(rt_.stage(), 1);
      return;
    }
    const auto o = all[pick(all.size())];
    auto* parent = o->parent();
    auto* shape = dynamic_cast<rt::Shape*>(o.get());
    auto* field = dynamic_cast<rt::TextField*>(o.get());
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(o.get());
    switch (pick(14)) {
      case 0:
        o->setPosition(o->x() + between(-40, 40), o->y() + between(-40, 40));
        break;
      case 1:
        o->setX(o->x() + between(-0.7, 0.7));
        break;
      case 2:
        o->setScale(between(0.3, 1.8));
        break;
      case 3:
        // Half the time one of a few turns, so that cached looks come back.
        o->setRotation(pick(2) ? between(-180, 180) : 30.0 * static_cast<double>(pick(4)));
        break;
      case 4:
        o->setAlpha(pick(3) == 0 ? 1 : between(0.2, 0.9));
        break;
      case 5:
        o->setVisible(!o->visible());
        break;
      case 6:
        parent->setChildIndex(o.get(), static_cast<int>(pick(static_cast<std::size_t>(parent->numChildren()))));
        break;
      case 7:
        parent->removeChild(o.get());
        break;
      case 8: {
        // Moves to another container, keeping nothing of where it was.
        rt::DisplayObjectContainer* to = &rt_.stage();
        for (const auto& c : all)
          if (auto* b = dynamic_cast<rt::DisplayObjectContainer*>(c.get()); b && !isInside(*b, *o) && pick(3) == 0)
            to = b;
        to->addChildAt(o, static_cast<int>(pick(static_cast<std::size_t>(to->numChildren() + 1))));
        break;
      }
      case 9:
        if (shape) {
          shape->graphics().clear();
          addPrimitives(*shape);
        }
        if (field) field->setText(pick(2) ? "moved " + std::to_string(pick(100)) : "");
        if (box) addSubtree(*box, 1);
        break;
      case 10:
        if (pick(2))
          o->setGlow(rt::GlowFilter{0x00FF00, 1, between(2, 10), between(2, 10), 2});
        else
          o->setGlow(std::nullopt);
        break;
      case 11:
        o->setScaleX(pick(5) == 0 ? 0 : between(-1.5, 1.5));
        break;
      case 12:
        o->setCacheAsBitmap(!o->cacheAsBitmap());
        break;
      default:
        addSubtree(box ? *box : *parent, 1);
        break;
    }
  }

 private:
  static bool isInside(const rt::DisplayObject& inner, const rt::DisplayObject& outer) {
    for (const rt::DisplayObject* p = &inner; p; p = p->parent())
      if (p == &outer) return true;
    return false;
  }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rnd_); }
  double between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rnd_); }
  std::uint32_t colour() { return static_cast<std::uint32_t>(pick(0xFFFFFF)); }

  void addPrimitives(rt::Shape& s) {
    for (std::size_t k = 0, n = 1 + pick(3); k < n; ++k) {
      rt::Primitive p;
      const double w = between(4, 90), h = between(4, 90);
      p.kind = static_cast<rt::Primitive::Kind>(pick(4));
      p.rect = {between(-50, 20), between(-50, 20), w, h};
      p.cornerRadius = pick(3) == 0 ? between(1, 12) : 0;
      p.points = {{between(-40, 40), between(-40, 40)},
                  {between(-40, 40), between(-40, 40)},
                  {between(-40, 40), between(-40, 40)}};
      if (pick(4)) p.fill = rt::Fill{colour(), pick(3) ? 1.0 : between(0.2, 0.9)};
      if (pick(3) == 0) p.stroke = rt::Stroke{colour(), pick(4) ? between(0.5, 6) : 0, 1};
      s.graphics().add(p);
    }
  }

  void addSubtree(rt::DisplayObjectContainer& into, int depth) {
    rt::DisplayObjectPtr o;
    const std::size_t kind = depth > 0 ? pick(4) : pick(3);
    if (kind == 0 || kind == 1) {
      auto s = rt_.make<rt::Shape>();
      addPrimitives(*s);
      o = s;
    } else if (kind == 2) {
      auto t = rt_.make<rt::TextField>();
      t->setText(pick(2) ? "Shape 12" : "\xE4\xB8\xAD\xE6\x96\x87 long line that runs past");
      rt::TextFormat f;
      f.size = between(10, 30);
      f.color = colour();
      t->setFormat(f);
      t->setBox(between(40, 160), between(16, 50));
      o = t;
    } else {
      auto sp = rt_.make<rt::Sprite>();
      // Some hold still art drawn from cached tiles.
      sp->setCacheAsBitmap(pick(3) == 0);
      for (std::size_t k = 0, n = 1 + pick(4); k < n; ++k) addSubtree(*sp, depth - 1);
      o = sp;
    }
    o->setPosition(between(-30, 670), between(-30, 510));
    o->setRotation(pick(2) ? 0 : between(-90, 90));
    o->setScale(between(0.5, 1.5));
    if (pick(4) == 0) o->setAlpha(between(0.3, 0.9));
    into.addChild(o);
  }

  rt::Runtime& rt_;
  std::mt19937 rnd_;
};

TEST(DamagedDraw, EqualsAFullDrawAfterRandomChanges) {
  // Three threads draw the image in cells, one in one piece.
  for (const int threads : {3, 1})
    for (unsigned seed = 1; seed <= (threads == 1 ? 12u : 64u); ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", threads " + std::to_string(threads));
      rt::Runtime rt(rt::Runtime::Options{640, 480, 24});
      RandomScene scene(rt, seed);
      rt::Renderer changes(rt::RenderOptions{0xFFFFFF, threads});
      (void)changes.drawChanges(rt.stage());
      long redrawn = 0;
      for (int step = 0; step < 60; ++step) {
        for (int k = 0, n = step % 3 + 1; k < n; ++k) scene.change();
        for (const rt::PixelRect& r : changes.drawChanges(rt.stage())) redrawn += r.area();
        rt::Renderer full(rt::RenderOptions{0xFFFFFF, threads});
        full.draw(rt.stage());
        ASSERT_TRUE(samePicture(changes, full)) << "after step " << step;
      }
      // Small changes leave the rest alone.
      EXPECT_LT(redrawn, 60L * 640 * 480);
    }
}

// A renderer that goes from cells to one piece draws its next frame whole.
TEST(DamagedDraw, ALayoutChangeDrawsTheNextFrameWhole) {
  rt::Runtime rt(rt::Runtime::Options{640, 480, 24});
  scene::rect(rt, rt.stage(), {10, 10, 40, 20});
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 3});
  (void)r.drawChanges(rt.stage());
  EXPECT_TRUE(r.drawChanges(rt.stage()).empty());
  r.setThreads(1);
  EXPECT_EQ(r.drawChanges(rt.stage()), (std::vector<rt::PixelRect>{{0, 0, 640, 480}}));
  EXPECT_TRUE(r.drawChanges(rt.stage()).empty());
  r.setThreads(3);
  EXPECT_EQ(r.drawChanges(rt.stage()), (std::vector<rt::PixelRect>{{0, 0, 640, 480}}));
  EXPECT_EQ(r.pixel(20, 15), scene::kRedPixel);
}

TEST(DamageTracker, DamagesWhereAChangedObjectWasAndIs) {
  rt::Runtime rt(rt::Runtime::Options{640, 200, 24});
  auto box = scene::sprite(rt, rt.stage());
  auto face = scene::rect(rt, *box, {10, 10, 40, 20});
  rt::DamageTracker damage;
  EXPECT_EQ(damage.update(rt.stage()), (std::vector<rt::PixelRect>{{0, 0, 640, 200}}));
  EXPECT_TRUE(damage.update(rt.stage()).empty());
  // Setting what is already set changes nothing.
  box->setPosition(0, 0);
  face->setAlpha(1);
  EXPECT_TRUE(damage.update(rt.stage()).empty());

  // Before and after, with the margin for antialiased edges.
  box->setX(300);
  EXPECT_EQ(damage.update(rt.stage()), (std::vector<rt::PixelRect>{{8, 8, 44, 24}, {308, 8, 44, 24}}));
  face->graphics().drawRect(40, 40, 10, 10, {0x00FF00, 1});
  EXPECT_EQ(damage.update(rt.stage()), (std::vector<rt::PixelRect>{{308, 8, 44, 44}}));
  box->setVisible(false);
  EXPECT_EQ(damage.update(rt.stage()), (std::vector<rt::PixelRect>{{308, 8, 44, 44}}));
  EXPECT_TRUE(damage.update(rt.stage()).empty());
  rt.stage().resize(300, 100);
  EXPECT_EQ(damage.update(rt.stage()), (std::vector<rt::PixelRect>{{0, 0, 300, 100}}));
}

TEST(DamagedDraw, DrawsNothingWhenNothingChanged) {
  rt::Runtime rt(rt::Runtime::Options{640, 480, 24});
  auto face = scene::rect(rt, rt.stage(), {10, 10, 40, 20});
  rt::Renderer r(rt::RenderOptions{0xFFFFFF, 3});
  EXPECT_EQ(r.drawChanges(rt.stage()), (std::vector<rt::PixelRect>{{0, 0, 640, 480}}));
  EXPECT_TRUE(r.drawChanges(rt.stage()).empty());
  // Only what the change touches, where it was and where it is.
  face->setY(100);
  EXPECT_EQ(r.drawChanges(rt.stage()), (std::vector<rt::PixelRect>{{8, 8, 44, 124}}));
  EXPECT_EQ(r.pixel(20, 115), scene::kRedPixel);
  EXPECT_EQ(r.pixel(20, 15), scene::kWhite);
  r.setBackground(0x000000);
  EXPECT_EQ(r.drawChanges(rt.stage()), (std::vector<rt::PixelRect>{{0, 0, 640, 480}}));
}

// What a change redraws beyond the changed object's own pixels: cairo's
// antialiasing of a path depends a little on where a clip cuts it and on the
// extent of the surface it is drawn in, so these parts are redrawn whole.
TEST(DamagedDraw, RedrawsWholeWhatAChangeWouldCutOrRasteriseAnew) {
  struct Case {
    const char* what;
    bool translucent;  // the holder is drawn as a group
    bool cached;       // the holder's children come from tiles
    rt::PixelRect redrawn;
  };
  const Case cases[] = {
      // A live shape the small change meets is not cut.
      {"live shapes", false, false, {8, 0, 304, 72}},
      // A group is painted whole.
      {"a group", true, false, {8, 8, 304, 64}},
      // Tiles rasterised anew.
      {"still art", false, true, {8, 8, 304, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Runtime rt(rt::Runtime::Options{640, 480, 24});
    auto holder = scene::sprite(rt, rt.stage());
    holder->setCacheAsBitmap(c.cached);
    if (c.translucent) holder->setAlpha(0.5);
    scene::rect(rt, *holder, {10, 10, 300, 20});
    auto small = scene::rect(rt, *holder, {20, 40, 10, 30}, scene::kBlue);
    rt::Renderer r(rt::RenderOptions{0xFFFFFF, 1});
    (void)r.drawChanges(rt.stage());
    small->setHeight(20);
    if (!c.translucent && !c.cached) small->setY(-25);  // onto the long one
    EXPECT_EQ(r.drawChanges(rt.stage()), (std::vector<rt::PixelRect>{c.redrawn}));
  }
}

TEST(PixelRects, MergeWhenOneCostsLittleMoreThanTwo) {
  struct Case {
    const char* what;
    std::vector<rt::PixelRect> add;
    std::vector<rt::PixelRect> expected;
  };
  const std::vector<Case> cases = {
      {"far apart stay apart", {{0, 0, 10, 10}, {500, 500, 10, 10}}, {{0, 0, 10, 10}, {500, 500, 10, 10}}},
      {"near ones join", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 30, 10}}},
      {"overlapping ones join", {{0, 0, 300, 300}, {100, 100, 300, 300}}, {{0, 0, 400, 400}}},
      {"a join that reaches a third takes it too",
       {{0, 0, 100, 10}, {0, 300, 100, 10}, {0, 0, 100, 310}},
       {{0, 0, 100, 310}}},
      {"empty ones are dropped", {{5, 5, 0, 10}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<rt::PixelRect> list;
    for (const auto& r : c.add) rt::addMerged(list, r);
    EXPECT_EQ(list, c.expected);
  }
  // Past the limit the pair that wastes least is joined.
  std::vector<rt::PixelRect> list;
  for (int i = 0; i < 5; ++i) rt::addMerged(list, {i * 1000, 0, 10, 10}, 4);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], (rt::PixelRect{0, 0, 1010, 10}));
}

}  // namespace
