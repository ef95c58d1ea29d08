// The shapewalk executable from the outside: its command line, its exit
// codes, and the game it runs headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"

namespace rt::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(SHAPEWALK_BINARY_DIR) / "src/app/shapewalk";

class AppTest : public ::testing::Test {
 protected:
  // The skip returns from SetUp at once and the test body does not run, so a build without the
  // program reports these tests as skipped, not failed.
  void SetUp() override {
    if (!fs::exists(kProgram)) GTEST_SKIP() << "build the shapewalk target first";
    // The analytics module writes its events under the state folder: keep
    // them out of the user's own.
    ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
  }
  testsupport::TempDir state_{"shapewalk-state"};

  // An assets folder whose library's only file holds `json`.
  fs::path libraryWith(const std::string& json) {
    // The fixture holds the folder object, so it lives as long as the test that uses the returned
    // path.
    folders_.push_back(std::make_unique<testsupport::TempDir>("shapewalk-assets"));
    const fs::path dir = folders_.back()->path();
    fs::create_directories(dir / "library");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before a program is started on it. The package.json below is valid, which leaves the
    // library's text as the only thing that can be wrong.
    std::ofstream(dir / "library" / "shell.json") << json;
    std::ofstream(dir / "package.json") << R"({"applicationId": "com.shapewalk.game", "aspectRatio": "landscape"})";
    return dir;
  }

 private:
  std::vector<std::unique_ptr<testsupport::TempDir>> folders_;
};

// True when the first newline is also the last character. The empty case needs its own check:
// size() - 1 would wrap around to npos, which is also what find returns there, and an empty text
// would pass.
bool oneLine(const std::string& s) { return !s.empty() && s.find('\n') == s.size() - 1; }

// The message is looked for inside the error output, so it may be just the telling part of the
// line.
struct BadCommandLine {
  std::vector<std::string> args;
  const char* message;
};

// Exit code 2 covers what can be refused from the command line, including a script that cannot be
// read and a trace that cannot be written; trouble in the library or in a running script ends with
// 1. A size of 0x100 has the right form and is refused for its range.
TEST_F(AppTest, BadCommandLinesExitWithTwoAndOneLine) {
  const std::vector<BadCommandLine> cases{
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"demo.swk"}, "unexpected argument \"demo.swk\""},
      {{"--headless"}, "--headless needs --script"},
      {{"--script", "x.swk"}, "--script needs --headless"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--script", "-", "--size", "1920"}, "--size wants WxH"},
      {{"--headless", "--script", "-", "--size=0x100"}, "sides from 1"},
      {{"--headless", "--script", "-", "--seed", "-1"}, "--seed wants a whole number"},
      {{"--headless", "--script", "-", "--lang", "en US"}, "--lang wants a language code"},
      {{"--headless", "--script", "-", "--fullscreen"}, "--fullscreen is for the window"},
      {{"--headless", "--headless", "--script", "-"}, "--headless is given twice"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--headless", "--script", "/nonexistent/x.swk"}, "cannot read the script /nonexistent/x.swk"},
      {{"--headless", "--script", "/tmp"}, "cannot read the script /tmp"},
      {{"--headless", "--script", "-", "--trace", "/nonexistent/t.txt"}, "cannot write the trace"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = runProgram(kProgram, c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(AppTest, HelpListsTheOptions) {
  const ProcessResult r = runProgram(kProgram, {"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--headless", "--script", "--trace", "--size", "--lang", "--seed", "--assets"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(AppTest, ABrokenLibraryStopsWithTheReadersMessage) {
  // The JSON breaks off after a key, so the reader meets the end of the text inside an open
  // object. The script itself is valid and cannot be the cause of the exit.
  const fs::path assets = libraryWith("{\"symbols\": {\"MainApp\": ");
  const ProcessResult r = runProgram(kProgram, {"--headless", "--script", "-", "--assets", assets.string()}, "wait 10\n");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_TRUE(oneLine(r.err)) << r.err;
  EXPECT_NE(r.err.find("shell.json"), std::string::npos) << r.err;
}

TEST_F(AppTest, AMissingLibraryFolderIsNamed) {
  const ProcessResult r = runProgram(kProgram, {"--headless", "--script", "-", "--assets", "/nonexistent"}, "");
  EXPECT_EQ(r.exitCode, 1);
  // The trailing slash matters: it shows that the message names a path inside the folder and does
  // not merely repeat the argument.
  EXPECT_NE(r.err.find("/nonexistent/"), std::string::npos) << r.err;
}

TEST_F(AppTest, WithoutADisplayTheWindowModeSaysSoAndFails) {
  // The display variables are named so that the run goes without them; otherwise the result would
  // depend on whether the tests are started from a desktop session.
  const ProcessResult r = runProgram(kProgram, {}, "", {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "shapewalk: no display: run ./play --headless --script FILE\n");
}

TEST_F(AppTest, TheGamesScriptsPass) {
  // The scripts carry their own expectations, so exit code 0 is the whole check, and the error
  // text says which line failed. No --assets is given, so the program has to find its library by
  // itself.
  for (const char* script : {"startup.swk", "flow.swk", "ocean_tail.swk"}) {
    const fs::path file = fs::path(SHAPEWALK_SOURCE_DIR) / "assets/scripts" / script;
    const ProcessResult r = runProgram(kProgram, {"--headless", "--script", file.string()});
    EXPECT_EQ(r.exitCode, 0) << script << ": " << r.err;
  }
}

TEST_F(AppTest, AFailingScriptFromStandardInputNamesItsLine) {
  // The second line must hold and the third contradicts it, so the third fails whatever the splash
  // does. The reported line is 3 because the comment line counts as well.
  const ProcessResult r = runProgram(kProgram, {"--headless", "--script", "-", "--size", "1000x700"},
                                     "# the main clip is on frame 2 once the splash is over\nexpect root frame 2\n"
                                     "expect root frame 1\nwait 1000\n");
  EXPECT_EQ(r.exitCode, 1);
  // rfind with position 0 matches only at the very start, so nothing may come before "script:3:".
  EXPECT_EQ(r.err.rfind("script:3: expect root frame", 0), 0u) << r.err;
  EXPECT_NE(r.out.find("0 log "), std::string::npos) << "the trace is flushed before the exit";
}

// A number too large for a double used to escape the readers as an
// exception of its own, without the file's name.
TEST_F(AppTest, ANumberTooLargeIsTheReadersOwnError) {
  // A double ends near 1.8e308, so both 1e400 and 3E333 are out of range; the two spellings of the
  // exponent are covered, and so are both files the program reads from the folder.
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"library/shell.json", R"({"symbols": {"MainApp": {"frames": 1e400}}})"},
      {"library/shell.json", R"({"symbols": {"MainApp": {"frames": 3E333}}})"},
      {"package.json", R"({"applicationId": "com.shapewalk.game", "aspectRatio": "landscape", "x": 1e400})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text);
    // A valid library is written first and then the file under test is overwritten. In the
    // package.json case the library therefore stays good, and the error can only come from the
    // package.
    const fs::path assets = libraryWith(R"({"symbols": {"MainApp": {"frames": 2}}})");
    std::ofstream(assets / c.file) << c.text;
    const ProcessResult r = runProgram(kProgram, {"--headless", "--script", "-", "--assets", assets.string()}, "");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find((assets / c.file).string() + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("number overflow"), std::string::npos) << r.err;
    // The JSON library's own messages begin with a "json.exception" tag; its absence shows that
    // the reader worded the error itself and did not pass the exception's text through.
    EXPECT_EQ(r.err.find("json.exception"), std::string::npos) << r.err;
  }
}

// Settings are optional where the library is not: the same number that ends the run with 1 in a
// library file here leaves a log line, and the game starts well enough to meet the script's
// expectation.
TEST_F(AppTest, ASettingsFileWithANumberTooLargeKeepsTheDefaults) {
  const fs::path file = state_.path() / "settings.json";
  std::ofstream(file) << R"({"splashWaitLimitMs":1e400})";
  const ProcessResult r =
      runProgram(kProgram, {"--headless", "--script", "-", "--settings", file.string()}, "expect root frame 2\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("settings " + file.string() + ": not valid JSON (number overflow parsing "
                                                     "'1e400' at key \"splashWaitLimitMs\"); using the built-in defaults"),
            std::string::npos)
      << r.out.substr(0, 2000);
}

// A deep regex used to overflow the stack of the standard library's regex
// compiler: exit 139 and nothing said.
TEST_F(AppTest, AnOverDeepRegexIsAScriptError) {
  // This makes 32001 characters nested 16000 deep, over both limits. The length is the one
  // reported, so it is checked before the nesting.
  const std::string deep = std::string(16000, '(') + "a" + std::string(16000, ')');
  const ProcessResult r = runProgram(kProgram, {"--headless", "--script", "-"}, "wait 10\nuntil 100 " + deep + "\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "script:2: until: regular expression longer than 1000 characters\n");
  // Only 800 characters, so it passes the length limit of 1000, but 400 levels are more than the
  // 200 allowed. Making it longer than 1000 would test the other limit again.
  const std::string nested = std::string(400, '(') + std::string(400, ')');
  const ProcessResult n = runProgram(kProgram, {"--headless", "--script", "-"}, "until 100 " + nested + "\n");
  EXPECT_EQ(n.exitCode, 1);
  EXPECT_EQ(n.err, "script:1: until: regular expression nested deeper than 200 levels\n");
}

}  // namespace
}  // namespace rt::testing
