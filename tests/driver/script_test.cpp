/*
 * Checks parseLine alone, with no driver or runtime: which lines it refuses and with what message,
 * and which typed command it returns for the rest. There are three outcomes to tell apart. A bad
 * line throws Error, a blank or comment line gives an empty result, and a good line gives a
 * variant holding the command. The refusals are table driven, and the later tests look into the
 * variant's fields.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <variant>

#include "runtime/core/error.h"
#include "runtime/driver/script.h"

namespace rt::script {
namespace {

struct BadLine {
  const char* line;
  const char* message;  // a part of the error
};

// GoogleTest uses this to show the script line when a case fails.
void PrintTo(const BadLine& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// "expect root alpha half" -> "expect_root_alpha_half_23"
std::string caseName(const char* text, std::size_t index) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in a case name. The cast is needed
  // because isalnum is undefined for negative char values.
  for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  // The index keeps names unique where different lines turn into the same text, as "wait 1.5" and
  // "wait 1 5" would.
  return name + "_" + std::to_string(index);
}

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheProblem) {
  const BadLine& c = GetParam();
  // FAIL() returns from the test and does not throw, so it cannot land in the catch below. An
  // exception that is not an Error is not caught here and fails the test as well.
  try {
    (void)parseLine(c.line);
    FAIL() << "accepted: " << c.line;
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << " -> " << e.what();
  }
}

// Several rows sit one step past a limit, such as 86401 frames, 3600001 ms and a height of 16385.
// Very large numbers show two different paths: 9223372036854775807 still fits 64 bits and is
// refused by the range check, while 99999999999999999999 does not fit and is reported as not being
// a whole number. "nan" is refused although the standard number parsers accept it, and command
// names are case sensitive.
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors,
                         ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                                           BadLine{"Wait 10", "unknown command \"Wait\""},
                                           BadLine{"wait", "wait: expected MS"},
                                           BadLine{"wait 10 20", "wait: expected MS"},
                                           BadLine{"wait ten", "whole number, got \"ten\""},
                                           BadLine{"wait 1.5", "whole number"},
                                           BadLine{"wait -5", "at least 0"},
                                           BadLine{"frames 99999999999", "at most 86400"},
                                           BadLine{"frames 86401", "N must be at most 86400"},
                                           BadLine{"wait 9223372036854775807", "MS must be at most 3600000"},
                                           BadLine{"wait 99999999999999999999", "whole number"},
                                           BadLine{"press 10", "press: expected X Y"},
                                           BadLine{"move 10 y", "Y must be a number"},
                                           BadLine{"release nan 3", "X must be a number"},
                                           BadLine{"tap", "tap: expected X Y or PATH"},
                                           BadLine{"tap root..bt", "bad path"},
                                           BadLine{"tap root.bt#0", "bt#k must be a whole number from 1, got \"0\""},
                                           BadLine{"tap root.bt#two", "got \"two\""},
                                           BadLine{"expect root.bt#-1 x 0", "got \"-1\""},
                                           BadLine{"drag root.a# root.b", "bad path \"root.a#\""},
                                           BadLine{"tap root.#2", "empty name"},
                                           BadLine{"drag root.a", "PATH1 PATH2 [STEPS]"},
                                           BadLine{"drag root.a root.b 0", "STEPS must be at least 1"},
                                           BadLine{"drag root.a root.b 1001", "STEPS must be at most 1000"},
                                           BadLine{"resize 800", "resize: expected W H"},
                                           BadLine{"resize 0 600", "W must be at least 1"},
                                           BadLine{"resize 1000000000 600", "W must be at most 16384"},
                                           BadLine{"resize 800 16385", "H must be at most 16384"},
                                           BadLine{"activate now", "takes no arguments"},
                                           BadLine{"until 100", "until: expected MS REGEX"},
                                           BadLine{"until x log", "MS must be a whole number"},
                                           BadLine{"until 100 (unclosed", "bad regular expression"},
                                           BadLine{"until 3600001 log", "MS must be at most 3600000"},
                                           BadLine{"expect root", "PATH PROPERTY VALUE"},
                                           BadLine{"expect root colour red", "unknown property \"colour\""},
                                           BadLine{"expect root alpha half", "must be a number"},
                                           BadLine{"expect root alpha 1 2", "PATH PROPERTY VALUE"},
                                           BadLine{"expect root visible yes", "true or false"},
                                           BadLine{"expect root frame 0", "at least 1"},
                                           BadLine{"expect root label", "\"\" for none"},
                                           BadLine{"dump root stage", "[PATH]"},
                                           BadLine{"snapshot", "snapshot: expected FILE"}),
                         [](const auto& p) { return caseName(p.param.line, p.index); });

// The standard library compiles regexes recursively: a deep one overflows
// the stack, so the driver refuses it before compiling.
TEST(ScriptLines, RegexesAreBoundedBeforeTheyCompile) {
  std::string escaped;  // parentheses that stand for themselves
  // These are 300 open parentheses by plain count, more than the depth limit, but none opens a
  // group. The pattern has 600 characters, so it keeps within the length limit too.
  for (int i = 0; i < 300; ++i) escaped += "\\(";
  const struct {
    std::string regex;
    const char* message;  // empty: accepted
  } cases[] = {
      {std::string(kMaxRegexDepth, '(') + "a" + std::string(kMaxRegexDepth, ')'), ""},
      {std::string(kMaxRegexDepth + 1, '(') + "a" + std::string(kMaxRegexDepth + 1, ')'), "nested deeper than 200"},
      {std::string(300, '(') + std::string(300, ')'), "nested deeper than 200"},
      {escaped, ""},
      {std::string(kMaxRegexLength, 'a'), ""},
      {std::string(kMaxRegexLength + 1, 'a'), "longer than 1000 characters"},
      {"(a{1000}){1000}", "bad regular expression"},
  };
  // The cases stand at a limit and one past it. "(a{1000}){1000}" has just 15 characters and one
  // level, so it gets past both bounds, but its repeats multiply to 1,000,000 and it must still
  // end in an ordinary error.
  for (const auto& c : cases) {
    // Shows at most 40 characters, since some of these patterns are about 1000 long.
    SCOPED_TRACE(c.regex.substr(0, 40));
    if (!*c.message) {
      EXPECT_TRUE(parseLine("until 10 " + c.regex));
      continue;
    }
    // ADD_FAILURE records the problem and lets the loop go on, so one accepted pattern does not
    // hide the cases after it.
    try {
      (void)parseLine("until 10 " + c.regex);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// These give an empty result and not an error, so a script can hold notes and gaps between its
// commands.
TEST(ScriptLines, BlankAndCommentLinesAreNotCommands) {
  for (const char* line : {"", "   ", "\t", "# a note", "   # indented note"}) EXPECT_FALSE(parseLine(line)) << line;
}

TEST(ScriptLines, CommentStartsAtAWordOnly) {
  const auto wait = parseLine("wait 40 # then look");
  ASSERT_TRUE(wait && std::holds_alternative<Wait>(*wait));
  EXPECT_EQ(std::get<Wait>(*wait).ms, 40);

  // A '#' inside a word (a colour, a regex) belongs to it.
  const auto until = parseLine("until 500 log colour #f80|tint a#b");
  ASSERT_TRUE(until && std::holds_alternative<Until>(*until));
  // The '#' of "#f80" comes after a space and so begins a word. The comment starts there, and the
  // pattern ends at "log colour" without the space before it.
  EXPECT_EQ(std::get<Until>(*until).source, "log colour");
}

TEST(ScriptLines, ArgumentsAreTyped) {
  // Two numbers after "tap" give a point, while a single word gives a path. Coordinates may be
  // negative, unlike times.
  const auto tapPoint = parseLine("tap 12.5 -3");
  ASSERT_TRUE(std::holds_alternative<Pointer>(*tapPoint));
  EXPECT_EQ(std::get<Pointer>(*tapPoint).action, Pointer::Action::Tap);
  EXPECT_EQ(std::get<Pointer>(*tapPoint).at, (Point{12.5, -3}));

  const auto tapPath = parseLine("tap root.game.btback");
  ASSERT_TRUE(std::holds_alternative<TapPath>(*tapPath));
  EXPECT_EQ(std::get<TapPath>(*tapPath).path, "root.game.btback");

  const auto drag = parseLine("drag root.piece root.outline");
  ASSERT_TRUE(std::holds_alternative<Drag>(*drag));
  // Without a third argument a drag takes 10 steps.
  EXPECT_EQ(std::get<Drag>(*drag).steps, 10);
  EXPECT_EQ(std::get<Drag>(*parseLine("drag a b 3")).steps, 3);

  // Spaces around the pattern are dropped, but those inside it are kept because they are part of
  // what must match.
  const auto until = parseLine("until 2000   log (cue|dark) over  ");
  ASSERT_TRUE(std::holds_alternative<Until>(*until));
  EXPECT_EQ(std::get<Until>(*until).ms, 2000);
  EXPECT_EQ(std::get<Until>(*until).source, "log (cue|dark) over");
  // The pattern is searched for within the line, so it matches although a time stands in front of
  // it.
  EXPECT_TRUE(std::regex_search("12 log dark over", std::get<Until>(*until).pattern));

  EXPECT_TRUE(std::holds_alternative<Dump>(*parseLine("dump")));
  // A dump without a path means the whole stage, so the path is filled in and not left empty.
  EXPECT_EQ(std::get<Dump>(*parseLine("dump")).path, "stage");
}

// A label may contain spaces, so its value takes the rest of the line, where a number such as
// alpha refuses a second word. Two quote marks stand for no label, because leaving the value out
// is an error.
TEST(ScriptLines, LabelValuesRunToTheEndOfTheLine) {
  const auto spaced = parseLine("expect root label dark over");
  ASSERT_TRUE(std::holds_alternative<Expect>(*spaced));
  EXPECT_EQ(std::get<Expect>(*spaced).property, Property::Label);
  EXPECT_EQ(std::get<Expect>(*spaced).value, "dark over");
  EXPECT_EQ(std::get<Expect>(*parseLine("expect root label \"\"")).value, "");
}

}  // namespace
}  // namespace rt::script
