/*
 * Feeds broken asset libraries to the loader and checks that each is refused with an rt::Error
 * whose text says what is wrong and where. One table holds bad inputs as file names and texts; a
 * single loop writes each row to a fresh folder, loads it into a fresh Runtime, compares the
 * message and checks that no symbol stayed behind. The later tests stand apart because they need
 * more than a row can hold: symbolic links on disk, several errors in one message, or classes
 * bound in code.
 */
#include <gtest/gtest.h>

#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "support/temp_dir.h"

namespace {

// One row: the files to write and the text the error must contain. The message is searched for as
// a substring, so a row may leave off the file name in front, as "empty drawing" does, and check
// just the place and the reason.
struct BadCase {
  const char* what;
  // The names matter when there are two files: for a symbol or sound defined twice, the expected
  // text blames b.json and points back to a.json, which holds only if a.json is read first.
  std::vector<std::pair<std::string, std::string>> files;  // name, text
  // Must appear in the message; "{dir}" stands for the library folder.
  std::string message;
};

// A symbol "A" of three frames with the given children.
std::string clip(const std::string& children) {
  // The children go in as raw JSON text, so a row can pass what a JSON builder would not produce:
  // a doubled key, for instance, or two children with a comma between them. The span rows measure
  // against the three frames: [2, 4] ends past frame 3, [0, 2] starts before frame 1, and "frame":
  // 4 is one too far.
  return R"({"symbols": {"A": {"frames": 3, "children": [)" + children + "]}}}";
}
// The child is named "d" and holds a single item, which is why rows built with this expect child
// "d": draw item 1 in the message. The item is pasted in as text.
std::string drawing(const std::string& item) { return clip(R"({"name": "d", "draw": [)" + item + "]}"); }

// Lines and columns count from 1: in the first row, the second line has its 2 at column 19, the
// first comma at 20 and the offending one at 21. Children, keyframes, draw items and table rows
// count from 1 as well. A child goes by its name when it has one, but a doubled key is reported
// with the child's number even so: child 2 for the one named "c". The 100000 open brackets must be
// refused for their depth, at the limit of 512, and not for their missing ends.
const std::vector<BadCase> kBadCases = {
    {"malformed JSON names line and column",
     {{"bad.json", "{\"symbols\": {\n  \"A\": {\"frames\": 2,,}\n}}"}},
     "{dir}/bad.json: malformed JSON at line 2, column 21: syntax error while parsing object key"},
    {"empty file", {{"bad.json", ""}}, "{dir}/bad.json: malformed JSON at line 1, column 1"},
    {"file is not an object", {{"bad.json", "[]"}}, "{dir}/bad.json: a library file must be an object, not a list"},
    {"unknown top-level key",
     {{"bad.json", R"({"symbol": {}})"}},
     R"({dir}/bad.json: unknown key "symbol" (did you mean "symbols"?))"},
    {"unknown symbol key",
     {{"bad.json", R"({"symbols": {"A": {"frame": 2}}})"}},
     R"({dir}/bad.json: symbol "A": unknown key "frame" (did you mean "frames"?))"},
    {"typo in a child key",
     {{"bad.json", clip(R"({"name": "c", "symbol": "A2", "rotaton": 5})")}},
     R"({dir}/bad.json: symbol "A": child "c": unknown key "rotaton" (did you mean "rotation"?))"},
    {"empty drawing",
     {{"bad.json", clip(R"({"name": "c", "draw": []})")}},
     R"(symbol "A": child "c": "draw" needs at least one item)"},
    {"typo in a keyframe key",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "keys": [{"frame": 2, "alhpa": 1}]})")}},
     R"({dir}/bad.json: symbol "A": child "c": keyframe 1: unknown key "alhpa" (did you mean "alpha"?))"},
    {"frames of the wrong type",
     {{"bad.json", R"({"symbols": {"A": {"frames": "2"}}})"}},
     R"({dir}/bad.json: symbol "A": "frames" must be a whole number, not a string)"},
    {"fractional frame count",
     {{"bad.json", R"({"symbols": {"A": {"frames": 2.5}}})"}},
     R"(symbol "A": "frames" must be a whole number, not 2.5)"},
    {"still-art flag that is not true or false",
     {{"bad.json", R"({"symbols": {"Back": {"cacheAsBitmap": "yes"}}})"}},
     R"({dir}/bad.json: symbol "Back": "cacheAsBitmap" must be true or false, not a string)"},
    {"still-art flag on a drawing instead of a symbol's instance",
     {{"bad.json", clip(R"({"name": "c", "draw": [{"circle": [0, 0, 5], "fill": "#ffffff"}], "cacheAsBitmap": true})")}},
     R"({dir}/bad.json: symbol "A": child "c": only a symbol's instance can be flagged "cacheAsBitmap")"},
    {"zero frames",
     {{"bad.json", R"({"symbols": {"A": {"frames": 0}}})"}},
     R"(symbol "A": "frames" is 0, outside 1..100000)"},
    {"position of the wrong type",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "x": "10"})")}},
     R"({dir}/bad.json: symbol "A": child "c": "x" must be a number, not a string)"},
    {"child that is not an object",
     {{"bad.json", clip("42")}},
     R"({dir}/bad.json: symbol "A": child 1: a child must be an object, not a number)"},
    {"child with nothing to show",
     {{"bad.json", clip(R"({"name": "c"})")}},
     R"({dir}/bad.json: symbol "A": child "c": needs exactly one of "symbol", "draw" or "text")"},
    {"child with two things to show",
     {{"bad.json", clip(R"({"symbol": "A", "text": {}})")}},
     R"({dir}/bad.json: symbol "A": child 1: needs exactly one of "symbol", "draw" or "text")"},
    {"span past the clip",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "frames": [2, 4]})")}},
     R"({dir}/bad.json: symbol "A": child "c": frames 2..4 lie outside the clip's frames 1..3)"},
    {"single frame past the clip",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "frame": 4})")}},
     R"(symbol "A": child "c": frame 4 lies outside the clip's frames 1..3)"},
    {"span before frame 1",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "frames": [0, 2]})")}},
     R"(symbol "A": child "c": the first of "frames" is 0, outside 1..100000)"},
    {"reversed span",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "frames": [3, 2]})")}},
     R"({dir}/bad.json: symbol "A": child "c": frames 3..2 are reversed)"},
    {"frame and frames together",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "frame": 1, "frames": [1, 2]})")}},
     R"(symbol "A": child "c": give "frame" or "frames", not both)"},
    {"keyframe outside the span",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "frames": [1, 2], "keys": [{"frame": 3, "x": 1}]})")}},
     R"({dir}/bad.json: symbol "A": child "c": keyframe 1: frame 3 lies outside the child's frames 1..2)"},
    {"keyframes out of order",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "keys": [{"frame": 3}, {"frame": 2}]})")}},
     R"({dir}/bad.json: symbol "A": child "c": keyframe 2: frames must increase: frame 2 follows frame 3)"},
    {"keyframe without a frame",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "keys": [{"x": 3}]})")}},
     R"(symbol "A": child "c": keyframe 1: needs a "frame")"},
    {"tween with nothing to tween to",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "keys": [{"frame": 2, "x": 3, "tween": true}]})")}},
     R"(symbol "A": child "c": the keyframe at frame 2 tweens, but no keyframe follows it)"},
    {"alpha above 1",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "alpha": 1.5})")}},
     R"(symbol "A": child "c": "alpha" is 1.5, outside 0..1)"},
    {"scale and scaleX together",
     {{"bad.json", clip(R"({"name": "c", "text": {}, "scale": 2, "scaleX": 1})")}},
     R"(symbol "A": child "c": give "scale" or "scaleX"/"scaleY", not both)"},
    {"empty symbol reference",
     {{"bad.json", clip(R"({"name": "c", "symbol": ""})")}},
     R"(symbol "A": child "c": "symbol" must not be empty)"},
    {"label outside the clip",
     {{"bad.json", R"({"symbols": {"A": {"frames": 3, "labels": {"end": 4}}}})"}},
     R"({dir}/bad.json: symbol "A": label "end" is on frame 4, outside the clip's frames 1..3)"},
    {"duplicate label",
     {{"bad.json", R"({"symbols": {"A": {"frames": 3, "labels": {"go": 1, "go": 2}}}})"}},
     R"({dir}/bad.json: symbol "A": duplicate label "go")"},
    {"two labels on one frame",
     {{"bad.json", R"({"symbols": {"A": {"frames": 3, "labels": {"a": 2, "b": 2}}}})"}},
     R"({dir}/bad.json: symbol "A": labels "a" and "b" are both on frame 2)"},
    {"duplicate symbol in one file",
     {{"bad.json", R"({"symbols": {"A": {}, "B": {}, "A": {"frames": 2}}})"}},
     R"({dir}/bad.json: duplicate symbol "A")"},
    {"duplicate key in a child",
     {{"bad.json", clip(R"({"text": {}}, {"name": "c", "x": 1, "text": {}, "x": 2})")}},
     R"({dir}/bad.json: symbol "A": child 2: duplicate key "x")"},
    {"duplicate key deep in a drawing",
     {{"bad.json", drawing(R"({"rect": [0, 0, 1, 1], "fill": {"color": "#000000", "color": "#ffffff"}})")}},
     R"({dir}/bad.json: symbol "A": child 1: draw item 1: "fill": duplicate key "color")"},
    {"duplicate sound in one file",
     {{"bad.json", R"({"sounds": {"s": {"length": 1}, "s": {"length": 2}}})"}},
     R"({dir}/bad.json: duplicate sound "s")"},
    {"duplicate symbol across files",
     {{"a.json", R"({"symbols": {"A": {}}})"}, {"b.json", R"({"symbols": {"A": {}}})"}},
     R"({dir}/b.json: symbol "A" is already defined in {dir}/a.json)"},
    {"duplicate sound across files",
     {{"a.json", R"({"sounds": {"s": {"length": 1}}})"}, {"b.json", R"({"sounds": {"s": {"length": 1}}})"}},
     R"({dir}/b.json: sound "s" is already defined in {dir}/a.json)"},
    {"unknown symbol, with a suggestion",
     {{"a.json", R"({"symbols": {"ShellPuzzle": {}}})"},
      {"ocean.json", R"({"symbols": {"GSCENE3": {"children": [{"name": "e_shell", "symbol": "ShellPuzle"}]}}})"}},
     R"({dir}/ocean.json: symbol "GSCENE3": child "e_shell" refers to unknown symbol "ShellPuzle" (did you mean "ShellPuzzle"?))"},
    {"unknown symbol in an unnamed child",
     {{"bad.json", clip(R"({"text": {}}, {"symbol": "Zzz"})")}},
     R"({dir}/bad.json: symbol "A": child 2 refers to unknown symbol "Zzz")"},
    {"clip that contains itself",
     {{"bad.json", clip(R"({"name": "me", "symbol": "A"})")}},
     R"({dir}/bad.json: symbol "A": contains itself (A > A))"},
    {"clips that contain each other across files",
     {{"a.json", R"({"symbols": {"A": {"children": [{"symbol": "B"}]}}})"},
      {"b.json", R"({"symbols": {"B": {"children": [{"symbol": "C"}]}, "C": {"children": [{"symbol": "A"}]}}})"}},
     R"({dir}/a.json: symbol "A": contains itself (A > B > C > A))"},
    {"sound without a length",
     {{"bad.json", R"({"sounds": {"click": {"file": "x.wav"}}})"}},
     R"({dir}/bad.json: sound "click": needs a "length" in milliseconds)"},
    {"sound of length 0",
     {{"bad.json", R"({"sounds": {"click": {"length": 0}}})"}},
     R"({dir}/bad.json: sound "click": "length" is 0, outside 1..)"},
    {"sound file missing",
     {{"bad.json", R"({"sounds": {"bgm": {"length": 10, "file": "sounds/none.wav"}}})"}},
     R"({dir}/bad.json: sound "bgm": file "sounds/none.wav" not found)"},
    {"sound file outside the folder",
     {{"bad.json", R"({"sounds": {"bgm": {"length": 10, "file": "../a.json"}}})"}},
     R"({dir}/bad.json: sound "bgm": "file" "../a.json" must be a path inside the library's folder)"},
    {"sound file by absolute path",
     {{"bad.json", R"({"sounds": {"bgm": {"length": 10, "file": "/etc/passwd"}}})"}},
     R"(sound "bgm": "file" "/etc/passwd" must be a path inside the library's folder)"},
    {"sound file name with a NUL",
     {{"bad.json", R"({"sounds": {"bgm": {"length": 10, "file": "a.wav\u0000.json"}}})"}},
     R"({dir}/bad.json: sound "bgm": "file" "a.wav\u0000.json" must not hold control characters)"},
    {"sound file name with a line break",
     {{"bad.json", R"({"sounds": {"bgm": {"length": 10, "file": "a\nb.wav"}}})"}},
     R"(sound "bgm": "file" "a\nb.wav" must not hold control characters)"},
    {"number too large for a double",
     {{"bad.json", R"({"symbols": {"A": {"frames": 1e400}}})"}},
     R"({dir}/bad.json: number overflow parsing '1e400' at key "frames")"},
    {"the five bytes 3E333", {{"bad.json", "3E333"}}, R"({dir}/bad.json: number overflow parsing '3E333')"},
    {"nesting without end",
     {{"bad.json", R"({"symbols": )" + std::string(100000, '[')}},
     R"({dir}/bad.json: nested deeper than 512 levels at key "symbols")"},
    {"colour of the wrong form",
     {{"bad.json", drawing(R"({"rect": [0, 0, 1, 1], "fill": "#12345"})")}},
     R"({dir}/bad.json: symbol "A": child "d": draw item 1: "fill" must be a colour "#RRGGBB", not "#12345")"},
    {"drawing that draws nothing",
     {{"bad.json", drawing(R"({"ellipse": [0, 0, 1, 1]})")}},
     R"(symbol "A": child "d": draw item 1: draws nothing: give it a "fill" or a "stroke")"},
    {"drawing of two shapes",
     {{"bad.json", drawing(R"({"rect": [0, 0, 1, 1], "circle": [0, 0, 1], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: has both "rect" and "circle")"},
    {"rectangle of three numbers",
     {{"bad.json", drawing(R"({"rect": [0, 0, 1], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: "rect" must hold 4 numbers)"},
    {"negative width",
     {{"bad.json", drawing(R"({"rect": [0, 0, -1, 1], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: "rect" has a negative width or height)"},
    {"radius on an ellipse",
     {{"bad.json", drawing(R"({"ellipse": [0, 0, 1, 1], "radius": 2, "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: "radius" belongs to a "rect" only)"},
    {"polygon of two points",
     {{"bad.json", drawing(R"({"polygon": [[0, 0], [1, 1]], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: "polygon" must hold 3 to 1000 points, not 2)"},
    {"line with a fill",
     {{"bad.json", drawing(R"({"line": [[0, 0], [1, 1]], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: a "line" takes a "stroke", not a "fill")"},
    {"star with too many points",
     {{"bad.json", drawing(R"({"star": [0, 0, 10, 5, 100000], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: the number of points of a "star" is 100000, outside 3..500)"},
    {"regular polygon of two sides",
     {{"bad.json", drawing(R"({"regular": [0, 0, 10, 2, 0], "fill": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: the number of sides of a "regular" is 2, outside 3..1000)"},
    {"stroke given as a colour",
     {{"bad.json", drawing(R"({"rect": [0, 0, 1, 1], "stroke": "#000000"})")}},
     R"(symbol "A": child "d": draw item 1: "stroke" must be an object, not a string)"},
    {"text alignment unknown",
     {{"bad.json", clip(R"({"name": "t", "text": {"align": "middle"}})")}},
     R"({dir}/bad.json: symbol "A": child "t": text: "align" must be "left", "center" or "right", not "middle")"},
    {"text that is not an object",
     {{"bad.json", clip(R"({"name": "t", "text": "Hello"})")}},
     R"(symbol "A": child "t": "text" must be an object, not a string)"},
    {"text of size 0",
     {{"bad.json", clip(R"({"name": "t", "text": {"size": 0}})")}},
     R"(symbol "A": child "t": text: "size" must be above 0)"},
    {"tables that are not an object",
     {{"bad.json", R"({"symbols": {"A": {"tables": [[1]]}}})"}},
     R"({dir}/bad.json: symbol "A": "tables" must be an object, not a list)"},
    {"table without rows",
     {{"bad.json", R"({"symbols": {"A": {"tables": {"pieces": []}}}})"}},
     R"({dir}/bad.json: symbol "A": table "pieces": must hold 1 to 1000 rows, not 0)"},
    {"table row that is not a list",
     {{"bad.json", R"({"symbols": {"A": {"tables": {"pieces": [[0, 0], 5]}}}})"}},
     R"(symbol "A": table "pieces": row 2: a row must be a list, not a number)"},
    {"table rows of unequal length",
     {{"bad.json", R"({"symbols": {"A": {"tables": {"pieces": [[0, 0], [1, 2, 3]]}}}})"}},
     R"(symbol "A": table "pieces": row 2: holds 3 numbers, row 1 holds 2)"},
    {"table entry that is not a number",
     {{"bad.json", R"({"symbols": {"A": {"tables": {"pieces": [[0, "1"]]}}}})"}},
     R"(symbol "A": table "pieces": row 1: an entry must be a number, not a string)"},
    {"duplicate table",
     {{"bad.json", R"({"symbols": {"A": {"tables": {"p": [[1]], "p": [[2]]}}}})"}},
     R"(symbol "A": "tables": duplicate key "p")"},
};

TEST(LibraryErrors, BadInputIsRefusedWithAMessageNamingFileAndPlace) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.what);
    // A variable named like the namespace is legal: the name before :: in rt::loadLibraryFolder is
    // looked up among namespaces and types, which skips this variable, while rt.library() finds
    // it. Made inside the loop, it gives each row an empty library to start from.
    rt::Runtime rt;
    testsupport::TempDir folder("lib");
    for (const auto& [name, text] : c.files) folder.write(name, text);
    std::string expected = c.message;
    // Works on a copy, as the table is const and the path is known only at run time. The rows
    // about definitions in two files hold {dir} twice, so this repeats until none is left; 5 is
    // the length of {dir}. Each search begins at the start again, so the loop ends only because
    // the folder's path does not contain {dir} itself.
    for (std::size_t at; (at = expected.find("{dir}")) != std::string::npos;)
      expected.replace(at, 5, folder.path().string());
    try {
      rt::loadLibraryFolder(rt.library(), folder.path());
      // ADD_FAILURE notes the failure and goes on, where FAIL would return from the test and leave
      // the remaining rows untried.
      ADD_FAILURE() << "loaded without error";
    } catch (const rt::Error& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << "message: " << e.what();
    }
    // Loading is all or nothing: in a row with two files, a.json may be fine by itself, yet its
    // symbols must not remain once b.json is refused.
    EXPECT_TRUE(rt.library().symbols().empty());
  }
}

// The folder's path text says nothing about where a symlink leads.
TEST(LibraryErrors, SoundFilesResolveInsideTheFolder) {
  testsupport::TempDir outside("outside");
  const auto secret = outside.write("secret.wav", "RIFF");
  // A relative link target is read from the folder that holds the link, so "../real.wav" in
  // sounds/s.wav means real.wav at the top of the library and is accepted. The "file" field has a
  // stricter rule: there the table expects "../a.json" to be refused. For a link, what counts is
  // where it ends, not the dots in it.
  const struct {
    const char* what;
    std::filesystem::path target;  // the symlink sounds/s.wav leads here
    bool accepted;
  } cases[] = {
      {"a file outside", secret, false},
      {"a folder outside", outside.path(), false},
      {"a file inside", "../real.wav", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Runtime rt;
    testsupport::TempDir folder("lib");
    folder.write("real.wav", "RIFF");
    // create_symlink does not make parent folders, so sounds has to exist first.
    std::filesystem::create_directories(folder.path() / "sounds");
    const bool isFolder = std::filesystem::is_directory(c.target);
    std::filesystem::create_symlink(c.target, folder.path() / "sounds" / "s.wav");
    // A link to a folder has to be followed by a file name to give a sound path:
    // sounds/s.wav/secret.wav. The link is then a middle part of the path, so looking at the last
    // part alone would find an ordinary file and miss that it lies outside.
    const std::string file = isFolder ? "sounds/s.wav/secret.wav" : "sounds/s.wav";
    folder.write("a.json", R"({"sounds": {"s": {"length": 10, "file": ")" + file + R"("}}})");
    try {
      rt::loadLibraryFolder(rt.library(), folder.path());
      EXPECT_TRUE(c.accepted) << "loaded";
    } catch (const rt::Error& e) {
      EXPECT_FALSE(c.accepted) << e.what();
      // Compared in full, not as a substring: the message gives the path as written in a.json, not
      // the place the link leads to.
      EXPECT_EQ(std::string(e.what()), (folder.path() / "a.json").string() + ": sound \"s\": file \"" + file +
                                           "\" leads outside the library's folder");
    }
  }
}

// Reference errors are gathered over all the symbols before the loader throws, so one load shows
// all three. They come as one message with a line for each, those of A before that of B, and no
// line break at the end.
TEST(LibraryErrors, EveryBrokenReferenceIsListed) {
  rt::Runtime rt;
  try {
    // Loads from text in memory. The second string, "many.json", stands in the messages where a
    // file's path would be, so the expected text needs no folder put into it.
    rt::loadLibrarySources(rt.library(),
                           {{R"({"symbols": {"A": {"children": [{"symbol": "X"}, {"name": "y", "symbol": "Y"}]},
                                             "B": {"children": [{"symbol": "B"}]}}})",
                             "many.json"}});
    FAIL() << "loaded without error";
  } catch (const rt::Error& e) {
    // The unnamed child appears by its position, child 1, while the next appears by its name "y"
    // and not as child 2. B holds itself directly, which gives the shortest possible cycle, B > B.
    EXPECT_STREQ(e.what(),
                 "many.json: symbol \"A\": child 1 refers to unknown symbol \"X\"\n"
                 "many.json: symbol \"A\": child \"y\" refers to unknown symbol \"Y\"\n"
                 "many.json: symbol \"B\": contains itself (B > B)");
  }
}

TEST(LibraryErrors, ABoundClassIsAKnownReference) {
  rt::Runtime rt;
  // Binding comes before the load because references are checked while loading. With the name
  // bound, a child may use it although no file defines such a symbol; without this line the load
  // would be refused for an unknown symbol, like "Zzz" in the table.
  rt.library().bind<rt::MovieClip>("Code");
  EXPECT_NO_THROW(
      rt::loadLibrarySources(rt.library(), {{R"({"symbols": {"A": {"children": [{"symbol": "Code"}]}}})", "a.json"}}));
}

// Adds nothing to MovieClip. It only has to be a different type, so that a dynamic cast can tell
// which of two bindings made a clip.
struct FirstBound : rt::MovieClip {};

// The refusal has to come before the stored entry is touched: a bind that overwrote first and
// threw afterwards would pass the check of the message and fail the last one.
TEST(LibraryErrors, ASecondBindingOfANameIsRefusedAndTheFirstStays) {
  rt::Runtime rt;
  rt.library().bind<FirstBound>("Code");
  try {
    rt.library().bind<rt::MovieClip>("Code");
    FAIL() << "a second binding was taken";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "class \"Code\" is bound twice in the asset library");
  }
  rt::MovieClipPtr made;
  rt.call([&] { made = rt.library().create("Code"); });
  // The cast gives null both for a null clip and for one that is not a FirstBound, so this check
  // covers a failed creation as well as a replaced binding.
  EXPECT_NE(std::dynamic_pointer_cast<FirstBound>(made), nullptr) << "the first binding still makes the clip";
}

}  // namespace
