/*
 * Loads the built analytics library through its C entry point, logs events with it and reads back
 * the JSON lines it appends below the state folder. Every test gets a temporary directory and
 * points XDG_STATE_HOME into it before the library is opened. Several tests change the environment
 * again while the library stays loaded, so the folder has to be worked out at each call and not
 * once at load time. A result of zero means that the event was written.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "ads_fixture.h"
#include "support/temp_dir.h"
#include "runtime/platform/module_abi.h"

namespace {

namespace fs = std::filesystem;
using ads_test::EnvOverride;

const fs::path kModule = SHAPEWALK_BINARY_DIR "/src/app/analytics.so";

// The built module, opened as the app opens it.
class AnalyticsModule {
 public:
  // RTLD_NOW resolves the module's symbols on opening, so a missing one fails here with dlerror's
  // text and not in the middle of a later call.
  AnalyticsModule() : handle_(dlopen(kModule.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(dlerror());
    void* entry = dlsym(handle_, SHAPEWALK_LOG_EVENT_ENTRY);
    if (!entry) throw std::runtime_error("no entry point");
    // dlsym returns an object pointer, and copying its bytes into the function pointer avoids a
    // direct cast between the two kinds, which C++ supports only conditionally.
    std::memcpy(&logEvent_, &entry, sizeof entry);
  }
  ~AnalyticsModule() { dlclose(handle_); }
  // A copy would close the same handle a second time in its destructor.
  AnalyticsModule(const AnalyticsModule&) = delete;
  AnalyticsModule& operator=(const AnalyticsModule&) = delete;

  int logEvent(const char* name, const char* params = nullptr) const { return logEvent_(name, params); }

 private:
  void* handle_;
  // The type is taken from the declaration in the ABI header, so a change of signature there shows
  // up here when compiling.
  decltype(&shapewalk_log_event) logEvent_ = nullptr;
};

// A file that does not exist yields an empty list, so a count of zero does not tell a missing file
// from an empty one.
std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct AnalyticsModuleTest : ::testing::Test {
  testsupport::TempDir dir;
  // Declared after dir, whose path it uses, and before module, so the variable is already set when
  // the library is opened.
  EnvOverride state{"XDG_STATE_HOME", (dir.path() / "state").string()};
  AnalyticsModule module;
  fs::path record() const { return dir.path() / "state" / "shapewalk" / "analytics.jsonl"; }
};

TEST_F(AnalyticsModuleTest, EachEventIsOneJsonLineInOrder) {
  const std::string bear = "\xe5\xae\x8c\xe6\x88\x90\xe7\x86\x8a";  // 完成熊
  // Contains a quote, a backslash, a line feed and a tab. Unless the line feed is escaped, this
  // event would spread over two lines and the count of three below would fail.
  const std::string awkward = "say \"hi\"\\\n\ttab";
  ASSERT_EQ(module.logEvent(bear.c_str()), 0);
  ASSERT_EQ(module.logEvent(awkward.c_str(), R"({"world":2,"tags":["a","b"]})"), 0);
  ASSERT_EQ(module.logEvent(bear.c_str()), 0);

  const auto lines = readLines(record());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(bear), std::string::npos) << "Chinese stays UTF-8: " << lines[0];
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  std::vector<std::string> names;
  for (const auto& line : lines) {
    const auto event = nlohmann::json::parse(line);
    EXPECT_TRUE(std::regex_match(event.at("time").get<std::string>(), iso)) << line;
    names.push_back(event.at("name").get<std::string>());
  }
  EXPECT_EQ(names, (std::vector<std::string>{bear, awkward, bear}));
  EXPECT_TRUE(nlohmann::json::parse(lines[0]).at("params").is_null());
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("params"), nlohmann::json::parse(R"({"world":2,"tags":["a","b"]})"));
}

TEST_F(AnalyticsModuleTest, CreatesMissingFoldersPrivately) {
  // Neither "a" nor "b" exists yet, so one call has to create three levels.
  EnvOverride deeper{"XDG_STATE_HOME", (dir.path() / "a" / "b").string()};
  ASSERT_EQ(module.logEvent("x"), 0);
  for (const auto& folder : {dir.path() / "a", dir.path() / "a" / "b", dir.path() / "a" / "b" / "shapewalk"}) {
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder;
    // The mask removes the file type bits from st_mode and leaves the permissions; access is for
    // the owner alone on all levels, not only the innermost.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_EQ(readLines(dir.path() / "a" / "b" / "shapewalk" / "analytics.jsonl").size(), 1u);
}

TEST_F(AnalyticsModuleTest, StateFolderFollowsTheBaseDirectoryRules) {
  const auto home = (dir.path() / "home").string();
  EnvOverride homeVar{"HOME", home};
  // An absolute XDG_STATE_HOME is used as it is. Unset, empty and relative values all fall back to
  // .local/state below HOME.
  const struct {
    std::optional<std::string> stateHome;
    fs::path expected;
  } cases[] = {
      {(dir.path() / "xdg").string(), dir.path() / "xdg" / "shapewalk"},
      {std::nullopt, fs::path(home) / ".local" / "state" / "shapewalk"},
      {"", fs::path(home) / ".local" / "state" / "shapewalk"},
      {"relative/state", fs::path(home) / ".local" / "state" / "shapewalk"},
  };
  for (const auto& c : cases) {
    EnvOverride stateVar{"XDG_STATE_HOME", c.stateHome};
    // Three cases share the fallback folder, so lines left by an earlier one would break the count
    // of one.
    fs::remove_all(c.expected);
    EXPECT_EQ(module.logEvent("where"), 0) << c.stateHome.value_or("(unset)");
    EXPECT_EQ(readLines(c.expected / "analytics.jsonl").size(), 1u) << c.stateHome.value_or("(unset)");
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative")) << "a relative state folder is never used";
}

TEST_F(AnalyticsModuleTest, FailuresAreReportedAndWriteNothing) {
  // The refused inputs are, in order: no name, a name that is not UTF-8, parameters that do not
  // parse, and parameters that are valid JSON but an array instead of an object.
  EXPECT_NE(module.logEvent(nullptr), 0);
  EXPECT_NE(module.logEvent("\xff\xfe not UTF-8"), 0);
  EXPECT_NE(module.logEvent("bad params", "{not json"), 0);
  EXPECT_NE(module.logEvent("bad params", "[1,2]"), 0);
  EXPECT_FALSE(fs::exists(record()));

  dir.write("a-file", "");
  {
    // A folder cannot be made below a plain file, so the call has to report failure.
    EnvOverride onAFile{"XDG_STATE_HOME", (dir.path() / "a-file").string()};
    EXPECT_NE(module.logEvent("blocked"), 0);
  }
  {
    EnvOverride noState{"XDG_STATE_HOME", std::nullopt};
    EnvOverride noHome{"HOME", std::nullopt};
    EXPECT_NE(module.logEvent("nowhere"), 0);
  }
  // With the overrides out of scope the first state folder applies again, and the earlier failures
  // must not have left the module unusable. The single line is this event.
  EXPECT_EQ(module.logEvent("still works"), 0);
  EXPECT_EQ(readLines(record()).size(), 1u);
}

}  // namespace
