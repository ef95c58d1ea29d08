// Bounds, conversions and hit tests under the transforms the game uses.
#include <gtest/gtest.h>

#include "fixture.h"
#include "runtime/core/event_types.h"

namespace {

using fixture::box;

// The x and y go into the drawing while the shape itself stays at 0,0, so a test can move, turn or
// scale the shape and still know its corners in its own units.
std::shared_ptr<rt::Shape> square(rt::Runtime& rt, double x, double y, double w, double h) {
  auto s = rt.make<rt::Shape>();
  s->graphics().add(box(x, y, w, h));
  return s;
}

void expectRect(const rt::Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(Bounds, RotationScaleAndNesting) {
  rt::Runtime rt;
  auto outer = rt.make<rt::Sprite>();
  auto inner = rt.make<rt::Sprite>();
  auto s = square(rt, -10, -5, 20, 10);
  rt.stage().addChild(outer);
  outer->addChild(inner);
  inner->addChild(s);
  outer->setPosition(100, 200);
  outer->setScale(2);
  inner->setRotation(90);
  expectRect(s->getBounds(s.get()), -10, -5, 20, 10);
  // A quarter turn takes (x, y) to (-y, x), so the 20 by 10 box becomes 10 wide and 20 high with
  // its corner at -5,-10. The outer sprite's scale and position play no part, since the result is
  // in its own units.
  expectRect(inner->getBounds(outer.get()), -5, -10, 10, 20);
  // Doubling that box gives -10,-20,20,40, and adding the outer position 100,200 moves the corner
  // to 90,180.
  expectRect(inner->stageBounds(), 90, 180, 20, 40);
  EXPECT_NEAR(inner->width(), 10, 1e-9) << "in the parent's units, rotation included";
  EXPECT_NEAR(outer->width(), 20, 1e-9);
  // The point passes through each parent in turn: (10, 0) turns to (0, 10), doubles to (0, 20) and
  // moves to (100, 220).
  const rt::Point p = s->localToGlobal({10, 0});
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 220, 1e-9);
  const rt::Point back = s->globalToLocal(p);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

// A drawing's bounds are kept once measured; every drawing call must renew them.
TEST(Bounds, FollowEveryChangeOfTheDrawing) {
  rt::Runtime rt;
  auto s = square(rt, 0, 0, 10, 10);
  // Measuring here gives the later drawing calls a kept value to renew.
  expectRect(s->getBounds(*s), 0, 0, 10, 10);
  s->graphics().add(box(20, 0, 10, 10));
  expectRect(s->getBounds(*s), 0, 0, 30, 10);
  s->graphics().drawRect(0, -20, 5, 5, rt::Fill{});
  expectRect(s->getBounds(*s), 0, -20, 30, 30);
  s->graphics().drawEllipse(0, 0, 5, 40, rt::Fill{});
  expectRect(s->getBounds(*s), 0, -20, 30, 60);
  s->graphics().clear();
  // After a clear there are no bounds at all, which differs from a rectangle of zero size; the
  // next drawing starts afresh.
  EXPECT_FALSE(s->graphics().bounds());
  s->graphics().add(box(1, 2, 3, 4));
  expectRect(*s->graphics().bounds(), 1, 2, 3, 4);
}

TEST(Bounds, NegativeScaleMirrorsAndZeroScaleCollapses) {
  rt::Runtime rt;
  auto s = square(rt, 0, 0, 40, 20);
  rt.stage().addChild(s);
  s->setX(100);
  s->setScaleX(-1);
  // Mirroring turns the span 0 to 40 into -40 to 0 around the shape's own origin, so at x 100 it
  // covers 60 to 100.
  expectRect(s->stageBounds(), 60, 0, 40, 20);
  EXPECT_NEAR(s->width(), 40, 1e-9);
  s->setScale(0);
  expectRect(s->stageBounds(), 100, 0, 0, 0);
  EXPECT_EQ(s->globalToLocal({5, 5}), (rt::Point{0, 0})) << "a singular transform maps to the origin";
  // The scale follows from 80 / 40 = 2; dividing by the current width of 0 would give no usable
  // result.
  s->setWidth(80);  // nothing to measure at scale 0 on that axis: the unscaled extent is used
  EXPECT_NEAR(s->scaleX(), 2, 1e-9);
}

TEST(Bounds, HiddenChildrenCountAndEmptyContainersSitAtTheirOrigin) {
  rt::Runtime rt;
  auto parent = rt.make<rt::Sprite>();
  auto hidden = square(rt, 100, 100, 10, 10);
  hidden->setVisible(false);
  rt.stage().addChild(parent);
  parent->addChild(square(rt, 0, 0, 10, 10));
  parent->addChild(hidden);
  // The hidden square's far corner at 110,110 sets the size; without it the box would be 10 by 10.
  expectRect(parent->stageBounds(), 0, 0, 110, 110);
  auto empty = rt.make<rt::Sprite>();
  parent->addChild(empty);
  empty->setPosition(30, 40);
  expectRect(empty->stageBounds(), 30, 40, 0, 0);
}

TEST(Bounds, OverlapNeedsAreaAndPointIncludesEdges) {
  rt::Runtime rt;
  auto a = square(rt, 0, 0, 10, 10);
  auto b = square(rt, 10, 0, 10, 10);
  auto c = square(rt, 9.5, 9.5, 10, 10);
  for (auto& s : {a, b, c}) rt.stage().addChild(s);
  EXPECT_FALSE(a->hitTestObject(*b)) << "touching edges do not overlap";
  EXPECT_TRUE(a->hitTestObject(*c)) << "however little";
  EXPECT_TRUE(a->hitTestPoint({10, 10}));
  EXPECT_FALSE(a->hitTestPoint({10.01, 5}));
}

TEST(Bounds, SetWidthAndHeightScaleToTheParentsUnits) {
  rt::Runtime rt;
  auto s = square(rt, 0, 0, 50, 25);
  s->setWidth(1920);
  s->setHeight(1080);
  EXPECT_NEAR(s->width(), 1920, 1e-9);
  EXPECT_NEAR(s->height(), 1080, 1e-9);
}

// Who a press lands on.
struct HitTest : ::testing::Test {
  // The button sits unscaled at the stage origin, so until a test moves it, stage points and
  // button points are the same.
  HitTest() {
    button = rt.make<rt::Sprite>();
    button->setName("button");
    button->addChild(square(rt, 0, 0, 100, 100));
    rt.stage().addChild(button);
  }
  rt::Runtime rt;
  std::shared_ptr<rt::Sprite> button;
};

TEST_F(HitTest, PlainShapesHandTheTouchToTheirContainer) {
  // The shape lies under the point, yet the sprite holding it is the answer; where nothing lies,
  // the stage itself is.
  EXPECT_EQ(rt.stage().hitTarget({50, 50}), button);
  EXPECT_EQ(rt.stage().hitTarget({150, 50}).get(), &rt.stage());
}

TEST_F(HitTest, FlagsVisibilityAndScaleZero) {
  struct Case {
    const char* what;
    std::function<void(rt::Sprite&)> set;
    bool hit;
  };
  const Case cases[] = {
      {"visible", [](rt::Sprite&) {}, true},
      {"hidden", [](rt::Sprite& b) { b.setVisible(false); }, false},
      {"mouse off", [](rt::Sprite& b) { b.setMouseEnabled(false); }, false},
      {"children off, self on", [](rt::Sprite& b) { b.setMouseChildren(false); }, true},
      {"both off", [](rt::Sprite& b) { b.setMouseEnabled(false), b.setMouseChildren(false); }, false},
      {"scale 0", [](rt::Sprite& b) { b.setScale(0); }, false},
      {"alpha 0 still takes touches", [](rt::Sprite& b) { b.setAlpha(0); }, true},
  };
  for (const Case& c : cases) {
    // The rows share one button, so whatever a row may change is put back first, or a hidden
    // button would spoil the rows after it.
    button->setVisible(true);
    button->setMouseEnabled(true);
    button->setMouseChildren(true);
    button->setScale(1);
    button->setAlpha(1);
    c.set(*button);
    EXPECT_EQ(rt.stage().hitTarget({50, 50}) == button, c.hit) << c.what;
  }
}

TEST_F(HitTest, AnOverlayOnTheStageTakesEveryTouch) {
  int clicks = 0;
  button->addEventListener(rt::ev::kClick, {}, [&](rt::Event&) { ++clicks; });
  auto overlay = rt.make<rt::Sprite>();
  overlay->addChild(square(rt, 0, 0, 1920, 1080));
  overlay->setAlpha(0.01);
  // Added after the button, the overlay lies above it. It has no listener, and the press still
  // does not fall through, because the button is a sibling and not on the overlay's path to the
  // stage.
  rt.stage().addChild(overlay);
  rt.press({50, 50});
  rt.release({50, 50});
  EXPECT_EQ(clicks, 0);
  rt.stage().removeChild(overlay.get());
  rt.press({50, 50});
  rt.release({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, TouchesBubbleAndTheStageHearsReleasesAnywhere) {
  auto inner = rt.make<rt::Sprite>();
  inner->setName("inner");
  inner->addChild(square(rt, 10, 10, 20, 20));
  button->addChild(inner);
  std::vector<std::string> heard;
  button->addEventListener(rt::ev::kMouseDown, {}, [&](rt::Event& e) {
    heard.push_back(std::string("button down, target ") + static_cast<rt::DisplayObject*>(e.target)->name());
  });
  rt.stage().addEventListener(rt::ev::kMouseUp, {}, [&](rt::Event&) { heard.push_back("stage up"); });
  button->addEventListener(rt::ev::kClick, {}, [&](rt::Event&) { heard.push_back("click"); });
  rt.press({15, 15});
  rt.move({500, 500});
  rt.release({500, 500});
  EXPECT_EQ(heard, (std::vector<std::string>{"button down, target inner", "stage up"})) << "no click off the button";
  // This press adds another button down entry, so the last entry can be stage up again only if
  // cancelTouch sends a release.
  rt.press({15, 15});
  rt.cancelTouch();
  EXPECT_EQ(heard.back(), "stage up") << "a release outside the window still reaches the stage";
}

TEST_F(HitTest, OnePointerAtATimeAndLocalPointer) {
  int downs = 0;
  button->addEventListener(rt::ev::kMouseDown, {}, [&](rt::Event&) { ++downs; });
  button->setPosition(100, 0);
  button->setScale(2);
  rt.press({110, 20});
  // A second press without a release is ignored and does not move the pointer either: mouseX gives
  // (110 - 100) / 2 = 5, where 120 would give 10.
  rt.press({120, 20});
  EXPECT_EQ(downs, 1);
  EXPECT_NEAR(button->mouseX(), 5, 1e-9);
  EXPECT_NEAR(button->mouseY(), 10, 1e-9);
}

TEST_F(HitTest, PlatformDragKeepsTheOffset) {
  button->setPosition(100, 100);
  rt.press({120, 130});
  rt.stage().startDrag(button);
  // The press was 20,30 away from the button's position, so the pointer at 220,230 puts the button
  // at 200,200.
  rt.move({220, 230});
  EXPECT_DOUBLE_EQ(button->x(), 200);
  EXPECT_DOUBLE_EQ(button->y(), 200);
  rt.stage().stopDrag();
  rt.move({0, 0});
  EXPECT_DOUBLE_EQ(button->x(), 200);
}

TEST_F(HitTest, StageEventsReachDescendantsOnAddAndRemove) {
  auto holder = rt.make<rt::Sprite>();
  auto leaf = rt.make<rt::Sprite>();
  // The leaf joins its holder off the stage; both events then come from moving the holder while
  // the leaf keeps its parent.
  holder->addChild(leaf);
  int added = 0, removed = 0;
  leaf->addEventListener(rt::ev::kAddedToStage, {}, [&](rt::Event&) { ++added; });
  leaf->addEventListener(rt::ev::kRemovedFromStage, {}, [&](rt::Event&) { ++removed; });
  rt.stage().addChild(holder);
  rt.stage().removeChild(holder.get());
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 1);
}

TEST(Children, OrderLookupAndReparenting) {
  rt::Runtime rt;
  auto a = rt.make<rt::Sprite>();
  auto b = rt.make<rt::Sprite>();
  auto kid1 = rt.make<rt::Sprite>();
  auto kid2 = rt.make<rt::Sprite>();
  kid1->setName("mv");
  kid2->setName("mv");
  a->addChild(kid1);
  a->addChild(kid2);
  EXPECT_EQ(a->getChildByName("mv"), kid1) << "first match in child order";
  // Raising puts kid1 at the end of the child order, so it is now at index 1; adding it to b then
  // takes it out of a.
  a->raiseChild(kid1.get());
  EXPECT_EQ(a->getChildAt(1), kid1);
  b->addChildAt(kid1, 0);
  EXPECT_EQ(a->numChildren(), 1);
  EXPECT_EQ(kid1->parent(), b.get());
  EXPECT_EQ(a->getChildByName("nothing"), nullptr);
  // This drops the last owner of a while the test still holds kid2, whose parent pointer would
  // dangle if it were not cleared.
  a.reset();
  EXPECT_EQ(kid2->parent(), nullptr) << "a destroyed parent lets go of its children";
}

}  // namespace
