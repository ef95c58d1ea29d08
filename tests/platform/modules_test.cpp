/*
 * Checks the loading of shared libraries as modules and the passing of events to them. A load
 * always completes later through a callback, which receives either a module or an error text, so
 * failures are not thrown. The fixture points the loader at libraries made by the build, and its
 * load() helper runs one frame to let the callback come.
 */
#include "runtime/platform/modules.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "platform/trace_capture.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace rt {
namespace {

const std::filesystem::path kFixtures = SHAPEWALK_BINARY_DIR "/tests/modules";

struct ModulesTest : ::testing::Test {
  Runtime runtime;
  test::TraceCapture trace{runtime};
  Modules& modules = runtime.get<Modules>();
  // Empty means not completed. load() does not clear it, so a test that loads again must reset it
  // first.
  std::optional<ModuleLoad> result;

  void SetUp() override { modules.setDirectory(kFixtures); }

  // Starts a load, checks that it does not complete inside the call, then
  // lets it complete.
  ModuleLoad& load(const std::string& name) {
    modules.load(name, [this](ModuleLoad r) { result = std::move(r); });
    EXPECT_FALSE(result) << "completed inside load()";
    runtime.runFrames(1);
    // There would be nothing to return a reference to, so the test ends here.
    if (!result) throw std::runtime_error("load never completed");
    return *result;
  }
};

TEST_F(ModulesTest, DefaultDirectoryIsTheExecutables) {
  Runtime fresh;
  const auto& dir = fresh.get<Modules>().directory();
  EXPECT_TRUE(dir.is_absolute());
  // The running test program itself serves as the proof of the right directory.
  EXPECT_TRUE(std::filesystem::exists(dir / "test_platform"));
  EXPECT_THROW(modules.setDirectory("relative/dir"), Error);
}

TEST_F(ModulesTest, PresentModuleTakesEventsAndReportsItsFailures) {
  auto& loaded = load("fake_analytics");
  ASSERT_TRUE(loaded.module) << loaded.error;
  Module& module = *loaded.module;
  EXPECT_EQ(module.name(), "fake_analytics");
  EXPECT_TRUE(module.logEvent("\xe5\xae\x8c\xe6\x88\x90\xe7\x86\x8a").ok);
  EXPECT_TRUE(module.logEvent("with params", Record{{"k", "v"}}).ok);

  const auto failed = module.logEvent("fail");
  EXPECT_FALSE(failed.ok);
  // A non-zero return code from the module's entry point becomes the error text.
  EXPECT_EQ(failed.error, "shapewalk_log_event returned 3");
  EXPECT_EQ(module.logEvent("with params", Record{{"k", "other"}}).error, "shapewalk_log_event returned 5");
  // The explicit length keeps the embedded null, which a plain C string would cut to "a". Such a
  // name is refused.
  EXPECT_FALSE(module.logEvent(std::string_view("a\0b", 3)).ok);
  EXPECT_TRUE(trace.logHas("module fake_analytics loaded from " + (kFixtures / "fake_analytics.so").string()));
}

TEST_F(ModulesTest, FailuresAreReportedNotThrown) {
  testsupport::TempDir dir;
  dir.write("garbage.so", "not a shared library");
  std::filesystem::copy_file(kFixtures / "fake_no_entry.so", dir.path() / "no_entry.so");
  modules.setDirectory(dir.path());

  // The first three fail at different stages: no file, a file that is no library, and a library
  // without the entry point. The others fail on the name alone, as separators, dots and empty
  // names are not accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"analytics", "no module file"},
      {"garbage", "garbage.so"},
      {"no_entry", "has no entry point shapewalk_log_event"},
      {"../modules/fake_analytics", "may hold only"},
      {"sub/fake", "may hold only"},
      {"a.b", "may hold only"},
      {"", "may hold only"},
  };
  for (const auto& [name, error] : cases) {
    // Without this, load() would take the previous case's result for a completion inside the call.
    result.reset();
    auto& r = load(name);
    EXPECT_FALSE(r.module) << name;
    EXPECT_NE(r.error.find(error), std::string::npos) << name << ": " << r.error;
    EXPECT_TRUE(trace.logHas(std::string("module ") + name + " not loaded: ")) << name;
  }
}

TEST_F(ModulesTest, LoadCompletesAtTheChosenTimeAndOnlyForLiveOwners) {
  modules.setLoadDelay(500);
  auto owner = std::make_shared<int>(0);
  bool ownedDone = false;
  modules.load("fake_analytics", [&](ModuleLoad r) { result = std::move(r); });
  modules.load("fake_analytics", [&](ModuleLoad) { ownedDone = true; }, owner);
  // The owner dies after the load is requested but before the delay is over, so its callback has
  // to be dropped while the unowned one still runs.
  owner.reset();
  // 499 ms and then 1 ms pin the completion to exactly 500.
  runtime.advanceBy(499);
  EXPECT_FALSE(result);
  runtime.advanceBy(1);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->module);
  EXPECT_FALSE(ownedDone);
}

}  // namespace
}  // namespace rt
