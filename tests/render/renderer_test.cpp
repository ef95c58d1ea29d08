/*
 * Draws small stages and judges the result by reading pixels back. The fixture keeps one 200 by
 * 100 stage and one renderer for a whole test, so tests that run several scenes clear the stage
 * between them, and each scene must be drawn before it is probed. Text is judged by counting and
 * averaging dark pixels, which leaves room for different fonts. The last two tests build their own
 * 640 by 400 stages and compare whole pictures between renderers with different thread counts or
 * target memory.
 */
#include "runtime/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "render/scene.h"
#include "runtime/core/error.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"

namespace {

using namespace scene;

// GoogleTest builds a new fixture for each test, so a background, size or child set in one does
// not reach the next.
class RendererTest : public ::testing::Test {
 protected:
  rt::Runtime rt{rt::Runtime::Options{200, 100, 24}};
  rt::Renderer renderer;

  // Reads the image as last drawn. A change to the stage shows here only after another draw().
  rt::Rgba at(int x, int y) { return renderer.pixel(x, y); }
  void draw() { renderer.draw(rt.stage()); }
  // Pixels inside [x0,x1) x [y0,y1) darker than mid grey.
  int darkPixels(int x0, int y0, int x1, int y1) {
    // Only red is looked at, which is enough for dark text on white. Pure red (255) does not count
    // as dark, but blue (0) would.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (at(x, y).r < 128) ++n;
    return n;
  }
};

TEST_F(RendererTest, RectangleIsDrawnWhereItStandsOnTheBackground) {
  // Covers x 20 to 59 and y 10 to 39, so (21, 11) and (59, 39) lie just inside opposite corners
  // and the white probes just outside.
  rect(rt, rt.stage(), {20, 10, 40, 30});
  draw();
  ASSERT_EQ(renderer.width(), 200);
  ASSERT_EQ(renderer.height(), 100);
  EXPECT_EQ(at(21, 11), kRedPixel);
  EXPECT_EQ(at(59, 39), kRedPixel);
  EXPECT_TRUE(isWhite(at(19, 11)));
  EXPECT_TRUE(isWhite(at(61, 20)));
  EXPECT_TRUE(isWhite(at(30, 41)));

  renderer.setBackground(0x00FF00);
  draw();
  EXPECT_EQ(at(150, 80), (rt::Rgba{0, 255, 0, 255}));
}

// Every case draws nothing at the rectangle's place.
TEST_F(RendererTest, ObjectsThatShowNothingAreNotDrawn) {
  const std::pair<const char*, std::function<void(rt::DisplayObject&, rt::Sprite&)>> cases[] = {
      {"hidden", [](auto& o, auto&) { o.setVisible(false); }},
      {"hidden parent", [](auto&, auto& parent) { parent.setVisible(false); }},
      {"alpha 0", [](auto& o, auto&) { o.setAlpha(0); }},
      {"scale 0", [](auto& o, auto&) { o.setScaleX(0); }},
      {"parent at scale 0", [](auto&, auto& parent) { parent.setScaleY(0); }},
      {"NaN position", [](auto& o, auto&) { o.setX(std::numeric_limits<double>::quiet_NaN()); }},
  };
  for (const auto& [name, hide] : cases) {
    SCOPED_TRACE(name);
    // The stage lives on through the loop, so the previous case's red rectangles would otherwise
    // still stand at both probes.
    rt.stage().removeChildren();
    auto parent = sprite(rt, rt.stage());
    auto shape = rect(rt, *parent, {20, 10, 40, 30});
    hide(*shape, *parent);
    rect(rt, rt.stage(), {100, 10, 40, 30});  // drawn after: the context still works
    draw();
    // (40, 25) is the middle of the hidden rectangle, and (120, 25) the middle of the one that
    // must still appear.
    EXPECT_TRUE(isWhite(at(40, 25)));
    EXPECT_EQ(at(120, 25), kRedPixel);
  }
}

TEST_F(RendererTest, AlphaBlendsWithWhatIsBelow) {
  auto half = rect(rt, rt.stage(), {0, 0, 50, 50});
  half->setAlpha(0.5);
  rect(rt, rt.stage(), {60, 0, 50, 50}, kRed, /*fillAlpha=*/0.5);
  auto outer = sprite(rt, rt.stage());
  outer->setAlpha(0.5);
  // The two halves make 0.25, so green and blue over white come to 255 * 0.75, about 191.
  rect(rt, *outer, {120, 0, 50, 50})->setAlpha(0.5);
  draw();
  // Red at half over white keeps red at 255 and brings green and blue to 127.5. The tolerance in
  // near() takes up the rounding either way.
  const rt::Rgba halfRed{255, 128, 128, 255};
  EXPECT_TRUE(near(at(25, 25), halfRed)) << at(25, 25);
  EXPECT_TRUE(near(at(85, 25), halfRed)) << at(85, 25);
  // Alphas multiply down the tree.
  EXPECT_TRUE(near(at(145, 25), {255, 191, 191, 255})) << at(145, 25);
}

TEST_F(RendererTest, TranslucentContainerBlendsItsChildrenAsOne) {
  auto group = sprite(rt, rt.stage());
  // Were the alpha applied to each child separately, (45, 30) would be half blue over half red,
  // about (128, 64, 192). The expected (128, 128, 255) comes only from painting the children
  // opaque together and fading the result once.
  group->setAlpha(0.5);
  rect(rt, *group, {0, 0, 60, 60}, kRed);
  rect(rt, *group, {30, 0, 60, 60}, kBlue);
  draw();
  // Where they overlap only the blue one shows through, as if the group were
  // one picture.
  EXPECT_TRUE(near(at(45, 30), {128, 128, 255, 255})) << at(45, 30);
  EXPECT_TRUE(near(at(15, 30), {255, 128, 128, 255})) << at(15, 30);
  EXPECT_TRUE(isWhite(at(95, 30)));
}

TEST_F(RendererTest, ChildLandsWhereItsConcatenatedTransformSays) {
  auto parent = sprite(rt, rt.stage());
  parent->setPosition(100, 50);
  parent->setRotation(90);
  parent->setScale(2);
  auto child = rect(rt, *parent, {10, -2, 10, 4});
  child->setX(5);
  draw();
  // In the parent (15..25, -2..2), scaled by 2 and turned a quarter
  // clockwise: x 96..104, y 80..100 on the stage.
  const rt::Point mid = child->localToGlobal({15, 0});
  // The local point (15, 0) is at x 20 in the parent because of the child's own x of 5. Doubled
  // that is 40, and the quarter turn points it downwards: (100, 50 + 40).
  EXPECT_NEAR(mid.x, 100, 1e-9);
  EXPECT_NEAR(mid.y, 90, 1e-9);
  EXPECT_EQ(at(100, 90), kRedPixel);
  EXPECT_EQ(at(97, 82), kRedPixel);
  EXPECT_EQ(at(103, 98), kRedPixel);
  EXPECT_TRUE(isWhite(at(140, 50)));  // where it would be unrotated
  // Two pixels above the top edge at y 80; the next probe is two pixels left of the edge at x 96.
  EXPECT_TRUE(isWhite(at(100, 78)));
  EXPECT_TRUE(isWhite(at(94, 90)));
}

TEST_F(RendererTest, PrimitivesFillTheirOwnShape) {
  // Both probe points are in the shape's own coordinates; the loop adds the shape's position to
  // them.
  struct Case {
    const char* name;
    rt::Primitive primitive;
    rt::Point inside;
    rt::Point outside;
  };
  auto prim = [](rt::Primitive::Kind kind) {
    rt::Primitive p;
    p.kind = kind;
    p.fill = rt::Fill{kRed, 1};
    return p;
  };
  rt::Primitive ellipse = prim(rt::Primitive::Kind::Ellipse);
  ellipse.rect = {0, 0, 80, 40};
  rt::Primitive rounded = prim(rt::Primitive::Kind::Rect);
  rounded.rect = {0, 0, 80, 40};
  // The corner arc is centred on (15, 15), and the pixel at (1, 1) is about 19 from there, beyond
  // the radius of 15. The inside probe (3, 20) is on the straight part of the side, where the fill
  // reaches the edge.
  rounded.cornerRadius = 15;
  rt::Primitive triangle = prim(rt::Primitive::Kind::Polygon);
  // The slanted edge is where x / 80 + y / 40 is 1. The probe (10, 10) gives 0.375, inside; (70,
  // 35) gives 1.75, outside, though still within the bounding box.
  triangle.points = {{0, 0}, {80, 0}, {0, 40}};
  rt::Primitive line;
  line.kind = rt::Primitive::Kind::Line;
  line.points = {{0, 20}, {80, 20}};
  line.stroke = rt::Stroke{kRed, 6, 1};
  line.fill = rt::Fill{kBlue, 1};  // an open line has nothing to fill
  rt::Primitive frame = prim(rt::Primitive::Kind::Rect);
  frame.rect = {0, 0, 80, 40};
  // Without a fill the middle of the frame must stay white, while the probe at (0, 20) falls on
  // the stroke.
  frame.fill.reset();
  frame.stroke = rt::Stroke{kRed, 4, 1};
  const Case cases[] = {
      {"ellipse", ellipse, {40, 20}, {3, 3}},      {"rounded rectangle", rounded, {3, 20}, {1, 1}},
      {"polygon", triangle, {10, 10}, {70, 35}},   {"line", line, {40, 20}, {40, 30}},
      {"stroked frame", frame, {0, 20}, {40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt.stage().removeChildren();
    auto shape = rt.make<rt::Shape>();
    shape->graphics().add(c.primitive);
    // The offset leaves room on the stage for strokes that reach past the shape's own zero.
    shape->setPosition(50, 30);
    rt.stage().addChild(shape);
    draw();
    EXPECT_EQ(at(50 + int(c.inside.x), 30 + int(c.inside.y)), kRedPixel);
    EXPECT_TRUE(isWhite(at(50 + int(c.outside.x), 30 + int(c.outside.y))))
        << at(50 + int(c.outside.x), 30 + int(c.outside.y));
  }
}

TEST_F(RendererTest, GlowShowsAroundTheShapeOnly) {
  auto shape = rect(rt, rt.stage(), {80, 40, 40, 20}, kBlue);
  shape->setGlow(rt::GlowFilter{0xFFFF00, 1, 20, 20, 4});
  draw();
  EXPECT_EQ(at(100, 50), (rt::Rgba{0, 0, 255, 255}));  // the glow stays behind
  // A few pixels past the right edge at x 120. Yellow over white takes away only blue, so red must
  // stay high while blue drops.
  const rt::Rgba beside = at(123, 50);
  EXPECT_GT(beside.r, 200);
  EXPECT_LT(beside.b, 200) << beside;  // yellow tinted
  EXPECT_TRUE(isWhite(at(150, 50)));

  // Clearing the filter must also clear its traces from the image, as the same renderer draws
  // again.
  shape->setGlow(std::nullopt);
  draw();
  EXPECT_TRUE(isWhite(at(123, 50)));
}

class TextRenderTest : public RendererTest {
 protected:
  std::shared_ptr<rt::TextField> field(std::string text, rt::TextFormat::Align align = rt::TextFormat::Align::Left) {
    auto f = rt.make<rt::TextField>();
    f->setText(std::move(text));
    rt::TextFormat format;
    format.size = 20;
    format.align = align;
    f->setFormat(format);
    // With the position below, the box spans x 20 to 180 and y 20 to 80. inkCentre() and the
    // darkPixels() calls repeat these numbers, so change them together.
    f->setBox(160, 60);
    f->setPosition(20, 20);
    rt.stage().addChild(f);
    return f;
  }
  // Mean x and y of the dark pixels in the box.
  rt::Point inkCentre() {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 20; y < 80; ++y)
      for (int x = 20; x < 180; ++x)
        if (at(x, y).r < 128) sx += x, sy += y, ++n;
    // With no ink there is nothing to divide by; (-1, -1) is far from every expected centre, so a
    // blank picture fails the test.
    return n ? rt::Point{sx / n, sy / n} : rt::Point{-1, -1};
  }
};

TEST_F(TextRenderTest, TextDrawsInsideItsBoxOnly) {
  field("Hello");
  draw();
  EXPECT_GT(darkPixels(20, 20, 180, 80), 50);
  // The strips above, below and left of the box. The right side is left to the test with the
  // overlong text.
  EXPECT_EQ(darkPixels(0, 0, 200, 20) + darkPixels(0, 80, 200, 100) + darkPixels(0, 20, 20, 80), 0);
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextAndItIsVerticallyCentred) {
  // The box's middle is x 100. Text about 60 wide would centre at 20 + 30 = 50 on the left and 180
  // - 30 = 150 on the right; the tolerance of 12 allows for fonts of other widths.
  const std::pair<rt::TextFormat::Align, double> cases[] = {
      {rt::TextFormat::Align::Left, 50}, {rt::TextFormat::Align::Center, 100}, {rt::TextFormat::Align::Right, 150}};
  for (const auto& [align, expectedX] : cases) {
    SCOPED_TRACE(expectedX);
    rt.stage().removeChildren();
    field("Wide", align);
    draw();
    const rt::Point c = inkCentre();
    EXPECT_NEAR(c.x, expectedX, 12);
    EXPECT_NEAR(c.y, 50, 5);
  }
}

TEST_F(TextRenderTest, LongTextIsCutAtTheBox) {
  field("A line that is much too long for its box");
  draw();
  EXPECT_GT(darkPixels(20, 20, 180, 80), 50);
  EXPECT_EQ(darkPixels(180, 0, 200, 100), 0);
}

TEST_F(TextRenderTest, ChineseTextUsesAFontThatHasItsGlyphs) {
  // Without the glyphs every character would be the same empty box.
  auto f = field("\xE6\xB0\xB4");  // water
  draw();
  const rt::PixelView first = renderer.pixels();
  // Copied, because the view only points at pixels and the second draw may write over them.
  std::vector<std::uint8_t> water(first.data, first.data + first.stride * first.height);
  f->setText("\xE7\x81\xAB");  // fire
  draw();
  const rt::PixelView second = renderer.pixels();
  EXPECT_GT(darkPixels(20, 20, 180, 80), 20);
  // Equal images would mean that both characters came out as the same placeholder.
  EXPECT_NE(water, std::vector<std::uint8_t>(second.data, second.data + second.stride * second.height));
}

TEST_F(TextRenderTest, MalformedTextDoesNotBreakLaterDrawing) {
  // The bytes FF and FE never occur in valid UTF-8.
  field("ok \xFF\xFE bad");
  // Added after the text and so drawn after it: a cairo context left in an error state would
  // ignore this rectangle.
  rect(rt, rt.stage(), {0, 90, 10, 10});
  draw();
  EXPECT_GT(darkPixels(20, 20, 180, 80), 20);
  EXPECT_EQ(at(5, 95), kRedPixel);
}

TEST_F(RendererTest, ImageFollowsTheStageSize) {
  // Gives the renderer an image of the old size, which the next draw has to replace.
  draw();
  rt.resize(64, 32);
  rect(rt, rt.stage(), {0, 0, 64, 32});
  draw();
  EXPECT_EQ(renderer.width(), 64);
  EXPECT_EQ(renderer.height(), 32);
  EXPECT_EQ(at(63, 31), kRedPixel);
  // Column 63 is the last, so 64 is the first one refused.
  EXPECT_THROW((void)at(64, 0), rt::Error);

  // An empty stage is no error for draw(), but it leaves no pixels: the data is null and writing a
  // PNG throws.
  rt.resize(0, 32);
  draw();
  EXPECT_EQ(renderer.pixels().data, nullptr);
  EXPECT_THROW(renderer.writePng("unused.png"), rt::Error);
}

// A frame large enough to be drawn in cells by several threads must come out
// as it does on one: shapes, groups, glows and text across cell edges.
TEST(RendererBands, DrawTheSamePictureAsOnePiece) {
  rt::Runtime rt{rt::Runtime::Options{640, 400, 24}};
  for (int i = 0; i < 12; ++i) {
    auto group = sprite(rt, rt.stage());
    // Spreads the groups over x 40 to 590 and four rows from y 30 to 315, close enough for
    // neighbours to overlap.
    group->setPosition(40 + i * 50, 30 + (i % 4) * 95);
    group->setRotation(i * 17);
    // Every third group is translucent, and every fourth has a glow below, so group 0 has both at
    // once.
    group->setAlpha(i % 3 ? 1 : 0.6);
    rect(rt, *group, {-40, -40, 80, 70}, 0x30A0C0);
    auto ellipse = rt.make<rt::Shape>();
    ellipse->graphics().drawEllipse(-20, -10, 60, 90, {0xC04030, 0.8});
    group->addChild(ellipse);
    if (i % 4 == 0) group->setGlow(rt::GlowFilter{});
    auto label = rt.make<rt::TextField>();
    label->setText("Band " + std::to_string(i));
    label->setPosition(-30, -15);
    group->addChild(label);
  }
  rt::RenderOptions single;
  single.threads = 1;
  rt::RenderOptions banded;
  banded.threads = 4;
  rt::Renderer one(single), many(banded);
  one.draw(rt.stage());
  many.draw(rt.stage());
  const rt::PixelView a = one.pixels(), b = many.pixels();
  // The memcmp() further down uses one length for both images, which holds only if their rows are
  // equally long.
  ASSERT_EQ(a.stride, b.stride);
  // Counted over the whole picture, so a mismatch gives one failure with its extent. A channel may
  // differ by one level here.
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!near(one.pixel(x, y), many.pixel(x, y), 1)) ++differing;
  EXPECT_EQ(differing, 0);
  // Fewer threads for the frames after: the same picture.
  many.setThreads(1);
  many.draw(rt.stage());
  // With one thread on both sides there is no tolerance: the bytes must match exactly.
  EXPECT_EQ(std::memcmp(one.pixels().data, many.pixels().data, static_cast<std::size_t>(a.stride) * a.height), 0);
  // Two blank pictures would match as well; this pixel is where group 0 stands.
  EXPECT_FALSE(isWhite(many.pixel(40, 30)));
}

}  // namespace

// A window has the renderer draw straight into what it shows.
TEST(RendererTarget, DrawsIntoTheCallersMemoryAsIntoItsOwn) {
  rt::Runtime rt{rt::Runtime::Options{640, 400, 24}};
  auto box = sprite(rt, rt.stage());
  rect(rt, *box, {20, 20, 200, 100}, 0x30A0C0);
  rt::Renderer own(rt::RenderOptions{0xFFFFFF, 2}), aimed(rt::RenderOptions{0xFFFFFF, 2});
  // Rows longer than the picture's, as a window surface's may be.
  const int stride = 700 * 4;
  // Zeroed memory is not the white background, so a pixel that was never painted shows up in the
  // comparison.
  std::vector<std::uint8_t> memory(static_cast<std::size_t>(stride) * 400, 0);
  // Brings the renderer up to date first, so that the later non-empty result comes from the new
  // target and not from a first drawing.
  aimed.draw(rt.stage());
  aimed.setTarget(memory.data(), stride);
  // Redraws only the reference in full. The other picture is compared as drawChanges() left it, so
  // an area it failed to repaint is found.
  const auto samePicture = [&] {
    own.draw(rt.stage());
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x)
        if (own.pixel(x, y) != aimed.pixel(x, y)) return false;
    return true;
  };
  // A new target is drawn whole, even when nothing changed.
  EXPECT_FALSE(aimed.drawChanges(rt.stage()).empty());
  EXPECT_EQ(aimed.pixels().data, memory.data());
  EXPECT_TRUE(samePicture());
  // The old place must return to background and the new one be painted, both within the caller's
  // memory.
  box->setX(300);
  EXPECT_FALSE(aimed.drawChanges(rt.stage()).empty());
  EXPECT_TRUE(samePicture());
  // Back to its own image: drawn whole again.
  aimed.setTarget(nullptr, 0);
  EXPECT_FALSE(aimed.drawChanges(rt.stage()).empty());
  EXPECT_NE(aimed.pixels().data, memory.data());
  EXPECT_TRUE(samePicture());
  // Rows too short for the picture are refused.
  aimed.setTarget(memory.data(), 100);
  // A row needs 640 * 4 = 2560 bytes. setTarget() accepts the short stride; the error comes at the
  // draw.
  EXPECT_THROW(aimed.draw(rt.stage()), rt::Error);
}
