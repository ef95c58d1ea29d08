/*
 * Loads small JSON libraries from text, from a list of sources or from a scratch folder, then
 * checks the symbols, sounds and clips that come out. Most tests follow one path: write or pass
 * the JSON, let the loader fill the runtime's library, create a clip by symbol name and read its
 * children, drawings or frames. Failure tests catch rt::Error, compare its message where the
 * wording matters, and then look at the library again, because a refused load must add nothing.
 * Classes made in code are bound before the JSON that places them is loaded.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"
#include "support/temp_dir.h"

namespace {

// Two files that refer to each other: the scene in a.json places clips that
// b.json defines, and b.json's car places a wheel defined in a.json.
constexpr const char* kSceneFile = R"({
  "symbols": {
    "Scene": {
      "frames": 20,
      "labels": {"start": 1, "go": 10, "end": 20},
      "children": [
        {"name": "bg", "draw": [
          {"rect": [0, 0, 1920, 1080], "radius": 12, "fill": "#7ec8f0"},
          {"star": [100, 100, 50, 20, 5], "fill": {"color": "#FFCC00", "alpha": 0.5},
           "stroke": {"color": "#000000", "width": 4}},
          {"regular": [300, 300, 40, 6, 30], "fill": "#00ff00"},
          {"line": [[0, 0], [10, 10], [20, 0]], "stroke": {"width": 2}}
        ]},
        {"name": "title", "text": {"text": "Hello", "size": 120, "color": "#ffffff", "bold": true, "align": "center",
                                   "width": 1050, "height": 200, "font": "DejaVu Sans"}, "x": -525, "y": -100},
        {"name": "car", "symbol": "Car", "frames": [1, 20], "y": 40,
         "keys": [{"frame": 1, "x": 0, "tween": true}, {"frame": 11, "x": 500, "rotation": 30}]},
        {"name": "late", "symbol": "Wheel", "frames": [10, 20], "x": 7, "scale": 0.5, "alpha": 0.8,
         "visible": false, "mouseEnabled": false},
        {"symbol": "Logic", "frame": 1}
      ]
    },
    "Wheel": {"children": [{"draw": [{"circle": [0, 0, 10], "fill": "#333333"}]}]}
  }
})";

// "Car" places a "Wheel" that this file does not define, so it resolves only together with the
// scene file. The "click" sound leaves out "file" on purpose, to show what an absent entry reads
// as.
constexpr const char* kPartsFile = R"({
  "symbols": {
    "Car": {"frames": 2, "children": [{"name": "wheel", "symbol": "Wheel", "x": 10, "scaleX": -1}]}
  },
  "sounds": {"bgm": {"length": 8000, "file": "sounds/bgm.wav"}, "click": {"length": 200}}
})";

// Every test of this fixture starts with both files loaded into a fresh runtime, so a test may
// create or play clips without affecting the next one.
class LibraryLoad : public ::testing::Test {
 protected:
  LibraryLoad() : folder("lib") {
    folder.write("a.json", kSceneFile);
    folder.write("b.json", kPartsFile);
    // The "bgm" entry names this path relative to the folder. Four bytes are enough, as loading
    // succeeds without a complete sound file.
    folder.write("sounds/bgm.wav", "RIFF");
    // A class made in code, with no symbol of its own.
    rt.library().bind<rt::MovieClip>("Logic");
    // Has to follow the bind: "Scene" places a "Logic" child that neither JSON file defines, so
    // the name is known only through the binding.
    rt::loadLibraryFolder(rt.library(), folder.path());
  }

  rt::Runtime rt;
  testsupport::TempDir folder;
};

// For corners computed with sine and cosine, where rounding can leave a tiny difference from the
// exact value.
void expectNear(rt::Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(LibraryLoad, ReadsSymbolsAndSoundsOfAllFiles) {
  const rt::Library& lib = rt.library();
  ASSERT_NE(lib.symbol("Scene"), nullptr);
  // The symbol remembers the full path of its file, folder included, which is also what the error
  // messages print.
  EXPECT_EQ(lib.symbol("Scene")->file, (folder.path() / "a.json").string());
  EXPECT_EQ(lib.symbol("Car")->file, (folder.path() / "b.json").string());
  // "Scene" and "Wheel" from a.json and "Car" from b.json. The bound "Logic" class is not counted,
  // since a binding adds no symbol.
  EXPECT_EQ(lib.symbols().size(), 3u);

  ASSERT_NE(lib.sound("bgm"), nullptr);
  EXPECT_EQ(lib.sound("bgm")->lengthMs, 8000);
  // The sound's path stays as written in the JSON, relative to the folder; root() supplies the
  // folder it belongs to.
  EXPECT_EQ(lib.sound("bgm")->file, "sounds/bgm.wav");
  EXPECT_EQ(lib.sound("click")->lengthMs, 200);
  // A sound without "file" is accepted and reads as an empty path, not as an error.
  EXPECT_EQ(lib.sound("click")->file, "");
  EXPECT_EQ(lib.root(), folder.path().string());
}

TEST_F(LibraryLoad, CreatedClipHasTheFirstFrameChildren) {
  auto scene = rt.library().create("Scene");
  EXPECT_EQ(scene->totalFrames(), 20);
  EXPECT_EQ(scene->frameOf("start"), 1);
  EXPECT_EQ(scene->frameOf("go"), 10);
  EXPECT_EQ(scene->frameOf("end"), 20);

  // Bottom first; "late" starts on frame 10.
  ASSERT_EQ(scene->numChildren(), 4);
  EXPECT_EQ(scene->getChildAt(0)->name(), "bg");
  EXPECT_EQ(scene->getChildAt(1)->name(), "title");
  EXPECT_EQ(scene->getChildAt(2)->name(), "car");
  // A child placed without a name keeps an empty one; no name is made up for it.
  EXPECT_EQ(scene->getChildAt(3)->name(), "");
  EXPECT_EQ(scene->getChildAt(3)->className(), "Logic");

  auto title = scene->child<rt::TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Hello");
  EXPECT_EQ(title->format().size, 120);
  EXPECT_EQ(title->format().color, 0xffffffu);
  EXPECT_TRUE(title->format().bold);
  EXPECT_EQ(title->format().align, rt::TextFormat::Align::Center);
  EXPECT_EQ(title->format().font, "DejaVu Sans");
  EXPECT_EQ(title->boxWidth(), 1050);
  EXPECT_EQ(title->boxHeight(), 200);
  EXPECT_EQ(title->x(), -525);
  EXPECT_EQ(title->y(), -100);

  auto car = scene->child<rt::MovieClip>("car");
  ASSERT_TRUE(car);
  EXPECT_EQ(car->className(), "Car");
  EXPECT_EQ(car->totalFrames(), 2);
  // The keyframes of "car" give no y, so the 40 of the placement itself shows through.
  EXPECT_EQ(car->y(), 40);
  auto wheel = car->child<rt::MovieClip>("wheel");
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->className(), "Wheel");
  EXPECT_EQ(wheel->x(), 10);
  EXPECT_EQ(wheel->scaleX(), -1);
  // "scaleX" alone mirrors the wheel and leaves the other axis at its default of 1.
  EXPECT_EQ(wheel->scaleY(), 1);
  ASSERT_EQ(wheel->numChildren(), 1);
  auto disc = std::dynamic_pointer_cast<rt::Shape>(wheel->getChildAt(0));
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc->graphics().items()[0].kind, rt::Primitive::Kind::Ellipse);
  // A circle is given as centre and radius but stored as the box around it: centre 0, 0 and radius
  // 10 give a corner at -10, -10 and sides of 20.
  EXPECT_EQ(disc->graphics().items()[0].rect, (rt::Rect{-10, -10, 20, 20}));

  // "go" is frame 10, where "late" begins its span of 10 to 20, while the "Logic" child with
  // "frame": 1 lives on that one frame only.
  scene->gotoAndStop("go");
  auto late = scene->child<rt::MovieClip>("late");
  ASSERT_TRUE(late);
  EXPECT_EQ(scene->getChildIndex(late.get()), 3);  // above car; the frame-1 child is gone
  EXPECT_EQ(late->x(), 7);
  // The single "scale" entry sets both axes.
  EXPECT_EQ(late->scaleX(), 0.5);
  EXPECT_EQ(late->scaleY(), 0.5);
  EXPECT_EQ(late->alpha(), 0.8);
  EXPECT_FALSE(late->visible());
  EXPECT_FALSE(late->mouseEnabled());
  // Mouse input is on by default: "car" says nothing about it, and the false given for "late" does
  // not spread to its sibling.
  EXPECT_TRUE(scene->child<rt::MovieClip>("car")->mouseEnabled());
  // Still four, because one child left and one came in: 4 - 1 + 1.
  EXPECT_EQ(scene->numChildren(), 4);
}

TEST_F(LibraryLoad, DrawingsKeepPrimitivesAndExpandStarsAndRegularPolygons) {
  auto scene = rt.library().create("Scene");
  auto bg = scene->child<rt::Shape>("bg");
  ASSERT_TRUE(bg);
  const auto& items = bg->graphics().items();
  ASSERT_EQ(items.size(), 4u);

  EXPECT_EQ(items[0].kind, rt::Primitive::Kind::Rect);
  EXPECT_EQ(items[0].rect, (rt::Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(items[0].cornerRadius, 12);
  ASSERT_TRUE(items[0].fill);
  EXPECT_EQ(items[0].fill->color, 0x7ec8f0u);
  // A fill written as a plain colour string is opaque; the object form used by the star is what
  // carries an alpha.
  EXPECT_EQ(items[0].fill->alpha, 1);
  EXPECT_FALSE(items[0].stroke);

  // Star: tips and notches alternate, the first tip straight up.
  const rt::Primitive& star = items[1];
  EXPECT_EQ(star.kind, rt::Primitive::Kind::Polygon);
  ASSERT_EQ(star.points.size(), 10u);
  // The star is given as centre 100, 100, outer radius 50, inner radius 20 and 5 tips. With y
  // growing downward, the first tip is at y = 100 - 50 = 50.
  expectNear(star.points[0], 100, 50);
  for (std::size_t k = 0; k < star.points.size(); ++k)
    EXPECT_NEAR(std::hypot(star.points[k].x - 100, star.points[k].y - 100), k % 2 == 0 ? 50 : 20, 1e-9) << k;
  // Ten points lie 36 degrees apart, so point 5 is 180 degrees from the first tip. Its index is
  // odd, which puts it on the inner radius: y = 100 + 20 = 120.
  expectNear(star.points[5], 100, 120);  // the notch straight down
  EXPECT_EQ(star.fill->color, 0xffcc00u);
  EXPECT_EQ(star.fill->alpha, 0.5);
  ASSERT_TRUE(star.stroke);
  EXPECT_EQ(star.stroke->width, 4);
  EXPECT_EQ(star.stroke->alpha, 1);

  // Hexagon turned 30 degrees clockwise from a vertex straight up.
  const rt::Primitive& hex = items[2];
  ASSERT_EQ(hex.points.size(), 6u);
  // Straight up is -90 degrees when y grows downward, and the turn of 30 makes it -60.
  const double a = -60 * std::numbers::pi / 180;
  expectNear(hex.points[0], 300 + 40 * std::cos(a), 300 + 40 * std::sin(a));
  // The next of six corners is 60 degrees further on, at 0 degrees, so it lies exactly to the
  // right: x = 300 + 40.
  expectNear(hex.points[1], 340, 300);
  EXPECT_EQ(hex.fill->color, 0x00ff00u);

  const rt::Primitive& line = items[3];
  EXPECT_EQ(line.kind, rt::Primitive::Kind::Line);
  EXPECT_EQ(line.points, (std::vector<rt::Point>{{0, 0}, {10, 10}, {20, 0}}));
  EXPECT_FALSE(line.fill);
  // The JSON gives this stroke a width but no colour, so it falls back to black.
  EXPECT_EQ(line.stroke->color, 0u);
  EXPECT_EQ(line.stroke->width, 2);
}

TEST_F(LibraryLoad, TweenedChildMovesBetweenKeyframesWhilePlaying) {
  auto scene = rt.library().create("Scene");
  // The scene has to be the root before runFrames() can play it.
  rt.setRoot(scene);
  auto car = scene->child<rt::MovieClip>("car");
  EXPECT_EQ(car->x(), 0);

  // Halfway from frame 1 (x 0) to frame 11 (x 500, rotation 30).
  while (scene->currentFrame() < 6) rt.runFrames(1);
  // The loop stops at frame 6 or later, so this makes sure no frame was skipped before the exact
  // values below are compared.
  ASSERT_EQ(scene->currentFrame(), 6);
  EXPECT_EQ(scene->child<rt::MovieClip>("car"), car);  // same instance through its span
  // Frame 6 is 5 of the 10 steps from frame 1 to frame 11, so the tween is at one half: 500 / 2 =
  // 250, and 30 / 2 = 15 for the rotation.
  EXPECT_DOUBLE_EQ(car->x(), 250);
  EXPECT_DOUBLE_EQ(car->rotation(), 15);
  EXPECT_EQ(car->y(), 40);  // carried over from the first keyframe

  // The last keyframe holds.
  while (scene->currentFrame() < 15) rt.runFrames(1);
  EXPECT_DOUBLE_EQ(car->x(), 500);
  EXPECT_DOUBLE_EQ(car->rotation(), 30);
  EXPECT_EQ(car->y(), 40);
}

// A bound class whose constructed() notes the flag it was made with.
struct StillBound : rt::MovieClip {
  void constructed() override { flagWhenConstructed = cacheAsBitmap(); }
  // Starts false, so a flag that was set only after constructed() had run would be noticed.
  bool flagWhenConstructed = false;
};

TEST(LibraryText, FlaggedSymbolsAndPlacementsMakeFlaggedInstances) {
  rt::Runtime rt;
  rt.library().bind<StillBound>("Bound");
  rt::loadLibraryText(rt.library(), R"({"symbols": {
    "Still": {"cacheAsBitmap": true, "children": [{"draw": [{"rect": [0, 0, 10, 10], "fill": "#00ff00"}]}]},
    "Moving": {"cacheAsBitmap": false, "frames": 2},
    "Plain": {},
    "Bound": {"cacheAsBitmap": true, "children": [{"name": "inner", "symbol": "Plain"}]},
    "Holder": {"children": [{"name": "still", "symbol": "Still"}, {"name": "moving", "symbol": "Moving"},
                            {"name": "plain", "symbol": "Plain"}, {"name": "bound", "symbol": "Bound"},
                            {"name": "placed", "symbol": "Moving", "cacheAsBitmap": true}]}
  }})",
                      "flags.json");

  // Covers the flag given as true, given as false and left out, a symbol with a bound class, and a
  // parent that has flagged children but no flag itself.
  const struct {
    const char* name;
    bool flagged;
  } cases[] = {{"Still", true}, {"Moving", false}, {"Plain", false}, {"Bound", true}, {"Holder", false}};
  auto holder = rt.library().create("Holder");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rt.library().create(c.name)->cacheAsBitmap(), c.flagged) << "created by name";
    // "Holder" is the parent here and does not place itself, so it has no child to look up.
    if (std::string(c.name) == "Holder") continue;
    std::string child(c.name);
    // The children are named after their symbols with a small first letter: "Still" is placed as
    // "still".
    child[0] = static_cast<char>(std::tolower(child[0]));
    EXPECT_EQ(holder->child<rt::MovieClip>(child)->cacheAsBitmap(), c.flagged) << "placed as a child";
  }
  // A placement flags its own instance only.
  EXPECT_TRUE(holder->child<rt::MovieClip>("placed")->cacheAsBitmap());
  // The flag is the symbol's, not its children's, and a bound class sees it in constructed().
  auto bound = holder->child<StillBound>("bound");
  EXPECT_TRUE(bound->flagWhenConstructed);
  // "inner" comes from "Plain", which has no flag, although its parent "Bound" is flagged.
  EXPECT_FALSE(bound->child<rt::MovieClip>("inner")->cacheAsBitmap());
  EXPECT_FALSE(holder->child<rt::MovieClip>("still")->getChildAt(0)->cacheAsBitmap());
}

TEST(LibraryText, FilesMayReferToEachOtherOnceAllAreLoaded) {
  rt::Runtime rt;
  // Loading a single text does not check where its children point: this passes while "B" is still
  // unknown, and validateLibrary() is the step that reports it.
  rt::loadLibraryText(rt.library(), R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B"}]}}})", "one.json");
  try {
    rt::validateLibrary(rt.library());
    FAIL() << "a reference to a missing symbol passed";
  } catch (const rt::Error& e) {
    // The message is compared whole because it must lead to the spot: file, symbol, child and the
    // name that was not found.
    EXPECT_STREQ(e.what(), R"(one.json: symbol "A": child "b" refers to unknown symbol "B")");
  }
  rt::loadLibraryText(rt.library(), R"({"symbols": {"B": {"frames": 2}}})", "two.json");
  EXPECT_NO_THROW(rt::validateLibrary(rt.library()));
  EXPECT_EQ(rt.library().create("A")->child<rt::MovieClip>("b")->totalFrames(), 2);
}

TEST(LibraryText, FailedLoadLeavesTheLibraryAsItWas) {
  rt::Runtime rt;
  rt::loadLibraryText(rt.library(), R"({"symbols": {"Kept": {}}})", "kept.json");

  // A valid file and a broken one: neither is added.
  EXPECT_THROW(rt::loadLibrarySources(rt.library(),
                                      {{R"({"symbols": {"New": {}}, "sounds": {"s": {"length": 5}}})", "new.json"},
                                       {R"({"symbols": {"Bad": {"children": [{"symbol": "Nope"}]}}})", "bad.json"}}),
               rt::Error);
  // "Other" would be fine by itself, but "Kept" is already defined, and one duplicate refuses the
  // whole text.
  EXPECT_THROW(rt::loadLibraryText(rt.library(), R"({"symbols": {"Other": {}, "Kept": {}}})", "again.json"), rt::Error);
  EXPECT_EQ(rt.library().symbols().size(), 1u);
  // The sound "s" stood in the valid file of the refused pair, so sounds are held back just like
  // symbols.
  EXPECT_TRUE(rt.library().sounds().empty());

  testsupport::TempDir folder("lib");
  folder.write("a.json", R"({"symbols": {"Fine": {}}})");
  folder.write("b.json", R"({"symbols": {"Broken": {"frames": 0}}})");
  EXPECT_THROW(rt::loadLibraryFolder(rt.library(), folder.path()), rt::Error);
  EXPECT_EQ(rt.library().symbols().size(), 1u);
  // The root is set only by a folder that loads, so a later attempt with another folder is not
  // blocked by this one.
  EXPECT_EQ(rt.library().root(), "");
}

TEST(LibraryFolder, ReadsOnlyVisibleJsonFilesInNameOrder) {
  rt::Runtime rt;
  testsupport::TempDir folder("lib");
  // Written before a.json, so that the order of writing is the reverse of the name order the test
  // expects.
  folder.write("b.json", R"({"symbols": {"B": {}}})");
  folder.write("a.json", R"({"symbols": {"B": {"frames": 2}}})");
  // This file and the next two hold text that cannot be parsed. Reading any of them would give a
  // parse error in place of the duplicate symbol the test waits for.
  folder.write(".#a.json", "not json");
  folder.write("notes.txt", "not json");
  folder.write("sub/c.json", "not json");
  try {
    rt::loadLibraryFolder(rt.library(), folder.path());
    FAIL() << "a duplicate symbol passed";
  } catch (const rt::Error& e) {
    // a.json is read first, so b.json holds the duplicate.
    EXPECT_EQ(std::string(e.what()), (folder.path() / "b.json").string() + ": symbol \"B\" is already defined in " +
                                         (folder.path() / "a.json").string());
  }
}

TEST(LibraryFolder, OfSeveralBrokenFilesTheFirstInNameOrderIsNamed) {
  // The files are parsed side by side; the report must not depend on which
  // finished first.
  for (int run = 0; run < 20; ++run) {
    // A fresh runtime for each run, so that symbols of an earlier run cannot cause a duplicate.
    rt::Runtime rt;
    testsupport::TempDir folder("lib");
    for (int i = 0; i < 12; ++i)
      folder.write("f" + std::to_string(10 + i) + ".json", R"({"symbols": {"S)" + std::to_string(i) + R"(": {}}})");
    // Replaces one of the twelve good files f10 to f21 with text that fails to parse. f19 below is
    // proper JSON but has an invalid frame count, so two different kinds of failure compete for
    // the report.
    folder.write("f13.json", "{ not json");
    folder.write("f19.json", R"({"symbols": {"Broken": {"frames": 0}}})");
    try {
      rt::loadLibraryFolder(rt.library(), folder.path());
      FAIL() << "broken files passed";
    } catch (const rt::Error& e) {
      // rfind() with start position 0 can match only at the very beginning, so 0 means that the
      // message starts with this path.
      EXPECT_EQ(std::string(e.what()).rfind((folder.path() / "f13.json").string(), 0), 0u) << e.what();
    }
    EXPECT_TRUE(rt.library().symbols().empty());
  }
}

TEST(LibraryFolder, MissingOrEmptyFolderIsAnError) {
  rt::Runtime rt;
  testsupport::TempDir folder("lib");
  // A path that does not exist, then a folder that exists but holds no JSON: both are refused, so
  // a mistyped path cannot pass for an empty library.
  EXPECT_THROW(rt::loadLibraryFolder(rt.library(), folder.path() / "none"), rt::Error);
  EXPECT_THROW(rt::loadLibraryFolder(rt.library(), folder.path()), rt::Error);
}

// The example in the format's documentation must stay loadable.
TEST(LibraryFormat, DocumentedExampleLoads) {
  std::ifstream doc(std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "assets" / "FORMAT.md");
  std::stringstream text;
  text << doc.rdbuf();
  const std::string md = text.str();
  // Only the first JSON block of the document is used. Its opening mark is 8 characters long with
  // the line break, which is why 8 is added to the start and taken off the length below.
  const std::size_t begin = md.find("```json\n");
  ASSERT_NE(begin, std::string::npos);
  const std::size_t end = md.find("```", begin + 8);
  ASSERT_NE(end, std::string::npos);

  rt::Runtime rt;
  testsupport::TempDir folder("lib");
  folder.write("example.json", md.substr(begin + 8, end - begin - 8));
  // Empty symbols for names the example leaves to other files. If the example defined one of them
  // itself, the load would fail on a duplicate.
  folder.write("others.json", R"({"symbols": {"StartButton": {}, "Car": {}, "Deco": {}}})");
  folder.write("sounds/bgm1.wav", "RIFF");
  rt::loadLibraryFolder(rt.library(), folder.path());
  auto clip = rt.library().create("LaunchScreen");
  EXPECT_EQ(clip->frameOf("start"), 2);
  EXPECT_EQ(clip->numChildren(), 3);  // bg, title, car on frame 1
  EXPECT_EQ(rt.library().sound("bgm1")->lengthMs, 8000);
}

// The library has one root for its relative sound paths. If a second folder replaced it, "bgm.wav"
// would be looked for in the wrong place.
TEST(LibraryFolder, SecondFolderMustNotMoveTheFirstOnesSoundFiles) {
  rt::Runtime rt;
  testsupport::TempDir first("first"), second("second");
  first.write("a.json", R"({"sounds": {"bgm": {"length": 10, "file": "bgm.wav"}}})");
  first.write("bgm.wav", "RIFF");
  second.write("b.json", R"({"symbols": {"B": {}}})");
  rt::loadLibraryFolder(rt.library(), first.path());
  EXPECT_THROW(rt::loadLibraryFolder(rt.library(), second.path()), rt::Error);
  EXPECT_EQ(rt.library().root(), first.path().string());
  // b.json is valid and has no sounds, yet its symbol is not added, because the folder is refused
  // as a whole.
  EXPECT_EQ(rt.library().symbol("B"), nullptr);
}

}  // namespace
