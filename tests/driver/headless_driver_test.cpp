/*
 * Feeds short scripts to the headless driver and compares the trace, the failure and the runtime's
 * state with what they should be. Most tests go through the fixture's run(), which drives the
 * small built-in library from time 0 and returns the trace as text. Trace lines start with the
 * clock in whole milliseconds, and frames fall at multiples of 1000/24 ms, rounded down. The last
 * tests build the driver themselves, because they watch how it reads and flushes its streams or
 * use the services it leaves in the runtime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "runtime/core/event_types.h"
#include "runtime/net/http.h"
#include "runtime/platform/url_opener.h"
#include "support/env_override.h"
#include "support/temp_dir.h"

namespace rt::testing {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// GoogleTest builds a new object for each test, so no test sees the clock, clips or listeners of
// another.
class HeadlessDriverTest : public ::testing::Test, public DriverFixture {};

// The button covers x 200 to 300 and y 100 to 150, hence the tap at (250, 125). Its own listener
// was attached before the root's, so "clicked bt" precedes "menu shown". Frame 2 does not hold the
// button, so it no longer exists afterwards.
TEST_F(HeadlessDriverTest, TapOnAPathClicksAtTheCentreOfItsStageBounds) {
  const DriverRun r = run("tap root.bt\nexpect root label menu\nexpect root.bt exists false\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.trace,
            "0 touch press 250 125\n"
            "0 touch release 250 125\n"
            "0 log clicked bt\n"
            "0 log menu shown\n");
}

// Press and release both fall on the button, so a click follows in spite of the move between them.
// The fraction in 220.5 must survive into the trace.
TEST_F(HeadlessDriverTest, PointerCommandsAreTracedAndDelivered) {
  const DriverRun r = run("press 210 110\nmove 220 120\nrelease 220.5 120\nexpect root label menu\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.trace,
            "0 touch press 210 110\n"
            "0 touch move 220 120\n"
            "0 touch release 220.5 120\n"
            "0 log clicked bt\n"
            "0 log menu shown\n");
}

// The way from (250, 125) to (500, 300) in 4 steps is 62.5 across and 43.75 down per step. The
// moves come at frames 1 to 4, at 41, 83, 125 and 166 ms, and the release shares the time of the
// last move.
TEST_F(HeadlessDriverTest, DragMovesOneStepPerFrameAndReleasesOnTheTarget) {
  const DriverRun r = run("drag root.bt root.anim 4\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_TRUE(contains(r.trace,
                       "0 touch press 250 125\n"
                       "41 touch move 312.5 168.75\n"
                       "83 touch move 375 212.5\n"))
      << r.trace;
  EXPECT_TRUE(contains(r.trace, "166 touch move 500 300\n166 touch release 500 300\n")) << r.trace;
}

// The offsets of 0.009 and 0.005 must pass here, while 200.02 against 200 fails in the table
// below, so the tolerance lies between 0.009 and 0.02. The first line ends in "\r\n" to show that
// a carriage return does not become part of the value.
TEST_F(HeadlessDriverTest, ExpectPassesWithinTolerance) {
  const DriverRun r =
      run("expect root exists true\r\n"
          "expect root.nothing exists false\n"
          "expect root class Root\n"
          "expect stage class Stage\n"
          "expect root frame 1\n"
          "expect root label intro\n"
          "expect root.bt x 200.009\n"
          "expect root.bt y 99.995\n"
          "expect root.bt visible true\n"
          "expect root.bt alpha 1\n"
          "expect root.bt scaleX 1\n"
          "expect root.bt rotation 0\n");
  EXPECT_FALSE(r.failure) << r.failure->line << ": " << r.failure->message;
}

struct FailingExpect {
  const char* line;
  const char* message;
};

// GoogleTest finds this by argument lookup and prints the script line instead of the raw bytes of
// the struct.
void PrintTo(const FailingExpect& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ExpectFailures : public HeadlessDriverTest, public ::testing::WithParamInterface<FailingExpect> {};

TEST_P(ExpectFailures, StopTheScriptAtTheirLine) {
  const DriverRun r = run(std::string("wait 10\n\n# checks\n") + GetParam().line + "\nwait 1000\n");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->line, 4);
  EXPECT_EQ(r.failure->message, GetParam().message);
  EXPECT_EQ(runtime.now(), 10) << "nothing after the failure runs";
}

// Path errors name the last object that was reached and the child it lacks, so "root.bt.nothing"
// blames root.bt and not the root. A missing object fails an expect on any property used here
// except "exists", which reports false instead.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpectFailures,
    ::testing::Values(
        FailingExpect{"expect root label menu", "expect root label: want \"menu\", got \"intro\""},
        FailingExpect{"expect root.bt x 200.02", "expect root.bt x: want 200.02, got 200"},
        FailingExpect{"expect root exists false", "expect root exists: want false, got true"},
        FailingExpect{"expect root.bt class Anim", "expect root.bt class: want Anim, got Button"},
        FailingExpect{"expect root.nothing visible true", "no object at root.nothing: root has no child \"nothing\""},
        FailingExpect{"expect root.anim.dot frame 1",
                      "expect root.anim.dot frame: frame needs a clip, but \"dot\" is a Shape"},
        FailingExpect{"tap root.bt.nothing", "no object at root.bt.nothing: root.bt has no child \"nothing\""},
        FailingExpect{"dump overlay", "no object at overlay: the stage has no child \"overlay\""},
        FailingExpect{"tap root.bt#2", "no object at root.bt#2: root has 1 children \"bt\", not 2"},
        FailingExpect{"expect root.bt#1.nothing x 0", "no object at root.bt#1.nothing: root.bt#1 has no child \"nothing\""},
        FailingExpect{"fly away", "unknown command \"fly\""}));

TEST_F(HeadlessDriverTest, ANumberedNameReachesTheKthChildOfThatName) {
  runtime.call([&] {
    // Three more buttons share one name. The second stands at (800, 400), so its centre is (850,
    // 425). A name without a number means the first, and asking whether a fourth exists gives
    // false rather than a path error. The root listens to "bt" alone, so the click is logged but
    // the menu does not appear.
    auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(runtime.root());
    for (double x : {600.0, 800.0, 1000.0}) {
      auto twin = runtime.library().create("Button");
      twin->setName("twin");
      twin->setPosition(x, 400);
      root->addChild(twin);
    }
  });
  const DriverRun r = run(
      "expect root.twin x 600\nexpect root.twin#1 x 600\nexpect root.twin#3 x 1000\n"
      "tap root.twin#2\nexpect root.twin#4 exists false\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.trace,
            "0 touch press 850 425\n"
            "0 touch release 850 425\n"
            "0 log clicked twin\n");
}

TEST_F(HeadlessDriverTest, UntilStopsTheClockWhenTheLineIsWritten) {
  // Frame 5 of the animation is the fourth frame after its first: at 4000/24 ms.
  const DriverRun r = run("until 1000 log cue over$\nexpect root.anim frame 5\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.trace, "166 log cue over\n");
  // The clock stays at the time of the matching line and does not run on to the 1000 ms limit.
  EXPECT_EQ(runtime.now(), 166);
}

TEST_F(HeadlessDriverTest, UntilSeesLinesThatTimersWriteBetweenFrames) {
  // 50 ms lies between the frames at 41 and 83, so a driver that looked for matches only at frames
  // would stop too late.
  runtime.scheduler().schedule(50, [this] { runtime.log("timer"); });
  const DriverRun r = run("until 1000 timer\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(runtime.now(), 50);
}

TEST_F(HeadlessDriverTest, UntilFailsAfterItsTimeWithTheLineNumber) {
  const DriverRun r = run("frames 1\nuntil 300 never written\nwait 5000\n");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->line, 2);
  EXPECT_EQ(r.failure->message, "until: no trace line matched \"never written\" within 300 ms");
  EXPECT_EQ(runtime.now(), 41 + 300);
}

// The tap has already written "clicked bt" when the until begins. Were earlier lines counted, the
// until would pass at once.
TEST_F(HeadlessDriverTest, UntilCountsOnlyLinesWrittenWhileItRuns) {
  const DriverRun r = run("tap root.bt\nuntil 100 clicked\n");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->line, 2);
}

// One third is printed as 0.33 and whole numbers have no decimals. The shape inside has no name,
// so "-" stands in its place, and it shows no frame or label because it is not a clip. Each level
// down adds two spaces.
TEST_F(HeadlessDriverTest, DumpWritesOneIndentedLinePerObject) {
  auto bt = runtime.root()->getChildByName("bt");
  bt->setRotation(30.5);
  bt->setAlpha(1.0 / 3);
  bt->setVisible(false);
  const DriverRun r = run("wait 10\ndump root.bt\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_EQ(r.trace,
            "10 dump bt Button frame=1/1 label=\"\" visible=false alpha=0.33 x=200 y=100 scaleX=1 scaleY=1 "
            "rotation=30.5\n"
            "10 dump   - Shape visible=true alpha=1 x=0 y=0 scaleX=1 scaleY=1 rotation=0\n");
}

TEST_F(HeadlessDriverTest, DumpOfTheStageStartsWithTheMainClip) {
  const DriverRun r = run("dump\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  EXPECT_TRUE(r.trace.starts_with("0 dump stage Stage visible=true")) << r.trace;
  EXPECT_TRUE(contains(r.trace, "\n0 dump   - Root frame=1/2 label=\"intro\" visible=true")) << r.trace;
  EXPECT_TRUE(contains(r.trace, "\n0 dump     anim Anim frame=1/10 label=\"\"")) << r.trace;
  EXPECT_TRUE(contains(r.trace, "\n0 dump       dot Shape ")) << r.trace;
}

TEST_F(HeadlessDriverTest, ResizeAndActivationReachTheStage) {
  // The returned listener copies the pointer to a string literal, so it stays valid after logger
  // returns.
  auto logger = [this](const char* what) { return [this, what](Event&) { runtime.log(what); }; };
  runtime.stage().addEventListener(ev::kResize, ListenerKey::of(this, 1), logger("resized"));
  runtime.stage().addEventListener(ev::kDeactivate, ListenerKey::of(this, 2), logger("away"));
  runtime.stage().addEventListener(ev::kActivate, ListenerKey::of(this, 3), logger("back"));
  const DriverRun r = run("resize 800 600\ndeactivate\nwait 20\nactivate\n");
  ASSERT_FALSE(r.failure) << r.failure->message;
  // The clock goes on while the stage is deactivated: the wait of 20 ms lies between "away" and
  // "back".
  EXPECT_EQ(r.trace, "0 log resized\n0 log away\n20 log back\n");
  EXPECT_EQ(runtime.stage().stageWidth(), 800);
  EXPECT_EQ(runtime.stage().stageHeight(), 600);
}

TEST_F(HeadlessDriverTest, SnapshotFailureNamesTheFile) {
  const DriverRun r = run("snapshot /nonexistent-folder/stage.png\n");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->line, 1);
  // Only the start of the message is compared, which leaves the reason after the file name open.
  EXPECT_TRUE(r.failure->message.starts_with("snapshot /nonexistent-folder/stage.png: ")) << r.failure->message;
}

// Lines become readable only when the writer flushes, as through a pipe.
class FlushedText : public std::streambuf {
 public:
  const std::string& visible() const { return visible_; }

 protected:
  // No put area is ever set, so every character written arrives here and stays pending. not_eof
  // turns an end-of-file argument into another value, since returning eof would signal failure.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  // Runs when the stream is flushed, and is the one place where pending text becomes visible.
  int sync() override {
    visible_ += pending_;
    pending_.clear();
    return 0;
  }

 private:
  std::string pending_;
  std::string visible_;
};

// Hands out one line at a time, and notes what the trace showed each time
// the driver asked for more.
class OneLineAtATime : public std::streambuf {
 public:
  OneLineAtATime(std::vector<std::string> lines, std::function<void()> onRead)
      : lines_(std::move(lines)), onRead_(std::move(onRead)) {}

 protected:
  // Called when the current line is used up, that is, when the driver reads on. The callback runs
  // before the next line is handed over, and the end of input is reported without calling it.
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    onRead_();
    // The get area points into this string, so it must be a member that outlives the call. The
    // added newline also means that current_[0] exists for an empty line.
    current_ = lines_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string current_;
  std::function<void()> onRead_;
};

TEST_F(HeadlessDriverTest, ReadsALineOnlyAfterThePreviousOneRanAndWasFlushed) {
  FlushedText out;
  std::ostream traceStream(&out);
  TraceWriter writer(traceStream);
  std::vector<std::string> seenBeforeRead;
  std::vector<std::int64_t> clockBeforeRead;
  // Notes the flushed text and the clock at the moment of each read, before the driver can know
  // the next command.
  OneLineAtATime feed({"tap root.bt", "wait 100", "expect root label menu"}, [&] {
    seenBeforeRead.push_back(out.visible());
    clockBeforeRead.push_back(runtime.now());
  });
  std::istream in(&feed);
  HeadlessDriver driver(runtime, in, writer);
  ASSERT_FALSE(driver.run());
  ASSERT_EQ(seenBeforeRead.size(), 3u);
  // Nothing was written before the first read. By the second, the tap's lines must have been
  // flushed, not merely written. By the third, the wait has moved the clock to 100.
  EXPECT_EQ(seenBeforeRead[0], "");
  EXPECT_TRUE(seenBeforeRead[1].ends_with("0 log menu shown\n")) << seenBeforeRead[1];
  EXPECT_EQ(clockBeforeRead, (std::vector<std::int64_t>{0, 0, 100}));
}

TEST_F(HeadlessDriverTest, AScriptedRunStartsNoBrowserAndReachesNoNetwork) {
  // With no browser on the path a real launch could not start; the run
  // does not try, and only the "url" line tells of the address.
  testsupport::TempDir empty;
  testsupport::EnvOverride path{"PATH", empty.path().string()};
  std::istringstream in("wait 10\n");
  std::ostringstream out;
  TraceWriter writer(out);
  // The driver is built before the services are fetched, so the calls below meet what it has put
  // in place.
  HeadlessDriver driver(runtime, in, writer);
  EXPECT_EQ(runtime.get<UrlOpener>().open("https://www.example.org/app"), UrlOpener::Outcome::opened);
  std::string failure;
  auto request = runtime.get<Http>().getText("https://www.example.org/info",
                                             {.failed = [&](const std::string& why) { failure = why; }});
  ASSERT_FALSE(driver.run());
  // The callback fills this string by reference, so it is declared before the request and read
  // after the run, when the failure must have arrived.
  EXPECT_NE(failure.find("offline"), std::string::npos) << failure;
  EXPECT_NE(out.str().find("0 url https://www.example.org/app\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace rt::testing
