/*
 * Checks how game events reach the analytics library while it is loading, once it is ready, and
 * when it is absent or fails. The logger holds events during loading, forwards them in order when
 * the library arrives, and drops them if none can be loaded. Two records are compared: the trace
 * shows what was handed to the library, the JSON lines file what it actually wrote. The module
 * directory and any delay have to be set before the logger is first used.
 */
#include "game/log_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "support/temp_dir.h"
#include "runtime/platform/modules.h"

namespace {

namespace fs = std::filesystem;
using game::LogApp;

const fs::path kAppDir = SHAPEWALK_BINARY_DIR "/src/app";
const std::string kBear = "\xe5\xae\x8c\xe6\x88\x90\xe7\x86\x8a";  // 完成熊

struct LogAppTest : ::testing::Test {
  testsupport::TempDir dir;
  // Comes after dir, whose path it needs, and before run, so the environment is in place before
  // the game starts.
  ads_test::EnvOverride state{"XDG_STATE_HOME", (dir.path() / "state").string()};
  ads_test::AdsRun run;
  // Refers into run's runtime, so it has to stay declared after run.
  rt::Modules& modules = run.rt.get<rt::Modules>();

  std::vector<std::string> recordedNames() const {
    std::ifstream in(dir.path() / "state" / "shapewalk" / "analytics.jsonl");
    std::vector<std::string> names;
    // at throws when a line has no name, so a malformed record fails the test instead of being
    // skipped.
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
    return names;
  }
};

TEST_F(LogAppTest, EventsLoggedWhileLoadingAreForwardedInOrderOnceLoaded) {
  modules.setDirectory(kAppDir);
  modules.setLoadDelay(300);
  auto& log = LogApp::getInstance();
  log.logEvent(kBear);  // the run's first event
  // One millisecond before the load delay ends, so the next two events are still held with the
  // first.
  run.rt.advanceBy(299);
  log.logEvent("two");
  log.logEvent("three");
  EXPECT_EQ(log.state(), LogApp::State::loading);
  EXPECT_TRUE(run.trace.of("analytics").empty());

  run.rt.advanceBy(1);
  EXPECT_EQ(log.state(), LogApp::State::ready);
  // Logged after loading, this takes the direct path and has to land behind the held events.
  log.logEvent("three");
  const std::vector<std::string> expected{kBear, "two", "three", "three"};
  EXPECT_EQ(run.trace.of("analytics"), expected);
  EXPECT_EQ(recordedNames(), expected) << "repeats are neither merged nor dropped";
  EXPECT_EQ(&LogApp::getInstance(), &log);
}

TEST_F(LogAppTest, WithoutModuleEventsAreDroppedAndNoNewLoadIsTried) {
  testsupport::TempDir empty;
  modules.setDirectory(empty.path());
  auto& log = LogApp::getInstance();
  log.logEvent("held");
  run.rt.runFrames(1);
  EXPECT_EQ(log.state(), LogApp::State::withoutModule);
  // The one dropped event is "held", which waited until the load was given up.
  EXPECT_TRUE(run.trace.logHas("[LogApp] no analytics module, dropped 1 events"));

  // The module appearing later changes nothing for this run.
  fs::copy_file(kAppDir / "analytics.so", empty.path() / "analytics.so");
  log.logEvent("later");
  run.rt.runFrames(5);
  EXPECT_TRUE(run.trace.logHas("[LogApp] no analytics module, dropped later"));
  EXPECT_TRUE(run.trace.of("analytics").empty());
  EXPECT_EQ(log.state(), LogApp::State::withoutModule);
  const auto logs = run.trace.of("log");
  // Exactly one such log line means a single load attempt, even with a later event and five more
  // frames.
  EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](const auto& l) { return l.starts_with("module analytics"); }),
            1);
}

TEST_F(LogAppTest, AFailureInsideTheModuleIsDroppedAndTheNextEventStillGoes) {
  modules.setDirectory(kAppDir);
  auto& log = LogApp::getInstance();
  // With no load delay set here, one frame is enough for the module to become ready.
  run.rt.runFrames(1);
  ASSERT_EQ(log.state(), LogApp::State::ready);
  {
    // The module cannot make its folder under a plain file.
    const auto blocker = dir.write("blocker", "");
    ads_test::EnvOverride blocked{"XDG_STATE_HOME", blocker.string()};
    log.logEvent("lost");
  }
  EXPECT_TRUE(run.trace.logHas("[LogApp] analytics module failed on lost: shapewalk_log_event returned"));
  log.logEvent("kept");
  // Both events were handed over, so the trace has both, while the file has only the one that was
  // written. A failed call does not take the logger out of its ready state.
  EXPECT_EQ(run.trace.of("analytics"), (std::vector<std::string>{"lost", "kept"}));
  EXPECT_EQ(recordedNames(), std::vector<std::string>{"kept"});
}

}  // namespace
