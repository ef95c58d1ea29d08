/*
 * Checks how the settings file is merged over the built-in defaults and how problems are reported.
 * A missing or malformed file leaves the defaults in full, a single bad value costs only its own
 * key, and each problem is logged with the file's path. The fixture writes files into a temporary
 * directory, loads them through the runtime's Settings and compares the values and the captured
 * log. The last test covers where the user's file is looked for.
 */
#include "runtime/platform/settings.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"
#include "platform/trace_capture.h"
#include "runtime/core/runtime.h"

namespace rt {
namespace {

struct SettingsTest : ::testing::Test {
  Runtime runtime;
  test::TraceCapture trace{runtime};
  Settings& settings = runtime.get<Settings>();
  testsupport::TempDir dir;
  // A freshly made value holds the built-in defaults, which the tests use as their reference.
  const SettingsValues defaults{};

  void expectDefaults() const {
    const auto& v = settings.values();
    EXPECT_EQ(v.adAppId, defaults.adAppId);
    EXPECT_EQ(v.adExtensionId, defaults.adExtensionId);
    EXPECT_EQ(v.appInfoAddress, defaults.appInfoAddress);
    EXPECT_EQ(v.siteAddress, defaults.siteAddress);
    // Written out as literals, so a change to these two built-in values fails here, whereas the
    // fields above follow the defaults.
    EXPECT_EQ(v.splashWaitLimitMs, 8000);
    EXPECT_EQ(v.language, "");
  }
};

TEST_F(SettingsTest, BuiltInDefaultsNeedNoFile) {
  expectDefaults();
  EXPECT_TRUE(defaults.appInfoAddress.starts_with("https://"));
  EXPECT_TRUE(defaults.siteAddress.starts_with("https://"));
  EXPECT_FALSE(defaults.adExtensionId.empty());

  const auto missing = dir.path() / "none.json";
  // A missing file has its own result, distinct from a malformed one, though both end with the
  // defaults.
  EXPECT_EQ(settings.load(missing), Settings::Loaded::missing);
  expectDefaults();
  EXPECT_TRUE(trace.logHas(missing.string() + ": no such file"));
}

TEST_F(SettingsTest, FileValuesReplaceDefaults) {
  const auto file = dir.write("s.json", R"({
    "adAppId": "app-1", "adInterstitialId": "int-2", "adNativeId": "nat-3", "adExtensionId": "com.example.ads",
    "appInfoAddress": "https://info.example/", "siteAddress": "https://www.example/",
    "splashWaitLimitMs": 2500, "language": "zh_TW"})");
  EXPECT_EQ(settings.load(file), Settings::Loaded::read);
  const auto& v = settings.values();
  EXPECT_EQ(v.adAppId, "app-1");
  EXPECT_EQ(v.adInterstitialId, "int-2");
  EXPECT_EQ(v.adNativeId, "nat-3");
  EXPECT_EQ(v.adExtensionId, "com.example.ads");
  // The trailing slash is removed from this address but kept in siteAddress.
  EXPECT_EQ(v.appInfoAddress, "https://info.example");
  EXPECT_EQ(v.siteAddress, "https://www.example/");
  EXPECT_EQ(v.splashWaitLimitMs, 2500);
  // The language goes through the same kind of normalising as a tag from the options: "zh_TW"
  // becomes "zh-TW".
  EXPECT_EQ(v.language, "zh-TW");
  EXPECT_TRUE(trace.of("log").empty());
}

TEST_F(SettingsTest, MalformedFileIsNamedAndDefaultsKept) {
  // Covers broken syntax, valid JSON that is not an object, an empty file and numbers too large
  // for a double.
  for (const char* text :
       {R"({"adAppId": "x",)", "[1, 2]", "\"text\"", "", R"({"adAppId": "x", "splashWaitLimitMs":1e400})", "3E333"}) {
    SettingsValues before;
    before.adAppId = "left over";
    // Seeded with a non-default value, so the checks below prove that a malformed file resets the
    // settings rather than leaving them as they were.
    settings.set(before);
    const auto file = dir.write("bad.json", text);
    EXPECT_EQ(settings.load(file), Settings::Loaded::malformed) << text;
    expectDefaults();
    // Neither the seeded text nor the "x" from the broken file gets through.
    EXPECT_EQ(settings.values().adAppId, "");
    EXPECT_TRUE(trace.logHas("settings " + file.string() + ": ")) << text;
    EXPECT_TRUE(trace.logHas("using the built-in defaults")) << text;
    // The JSON library's own exception prefix must not appear in a message meant for the user.
    EXPECT_FALSE(trace.logHas("json.exception")) << text;
    // Otherwise the next round could pass on this round's messages.
    trace.lines.clear();
  }
}

TEST_F(SettingsTest, BadKeysKeepTheirDefaultsAndOthersApply) {
  // Each entry breaks one rule. Numbers are not converted or clamped: "8000" as text, 1.5, -1 and
  // 99999999999 all leave the default wait in place.
  const std::pair<const char*, const char*> cases[] = {
      {R"("adAppId": 12)", "\"adAppId\" must be a text"},
      {R"("adNativeId": "a\u0007b")", "\"adNativeId\" must be a short text"},
      {R"("adExtensionId": "../ads")", "\"adExtensionId\" must be letters"},
      {R"("appInfoAddress": "http://info.example")", "\"appInfoAddress\" must be an https address"},
      {R"("siteAddress": "https://a b")", "\"siteAddress\" is not a valid address"},
      {R"("splashWaitLimitMs": "8000")", "\"splashWaitLimitMs\" must be a whole number"},
      {R"("splashWaitLimitMs": 1.5)", "\"splashWaitLimitMs\" must be a whole number"},
      {R"("splashWaitLimitMs": -1)", "\"splashWaitLimitMs\" must be from 0"},
      {R"("splashWaitLimitMs": 99999999999)", "\"splashWaitLimitMs\" must be from 0"},
      {R"("language": "zh;CN")", "\"language\" must be a language tag"},
  };
  for (const auto& [entry, message] : cases) {
    // The valid second key comes after the bad one, which shows that reading goes on past an
    // error.
    const auto file = dir.write("s.json", std::string("{") + entry + R"(, "adInterstitialId": "kept"})");
    // One bad key does not make the file malformed.
    EXPECT_EQ(settings.load(file), Settings::Loaded::read) << entry;
    EXPECT_TRUE(trace.logHas("settings " + file.string() + ": " + message)) << entry;
    EXPECT_EQ(settings.values().adInterstitialId, "kept") << entry;
    // The defaults with only the valid key changed. Comparing the other fields together also
    // catches a bad entry that spills into a different key.
    auto expected = defaults;
    expected.adInterstitialId = "kept";
    const auto& v = settings.values();
    EXPECT_EQ(std::tie(v.adAppId, v.adNativeId, v.adExtensionId, v.appInfoAddress, v.siteAddress, v.splashWaitLimitMs,
                       v.language),
              std::tie(expected.adAppId, expected.adNativeId, expected.adExtensionId, expected.appInfoAddress,
                       expected.siteAddress, expected.splashWaitLimitMs, expected.language))
        << entry;
    trace.lines.clear();
  }
}

TEST_F(SettingsTest, UnknownKeysAreLoggedWithoutTheirValues) {
  const auto file = dir.write("s.json", R"({"adSecret": "hunter2", "adAppId": "ok"})");
  EXPECT_EQ(settings.load(file), Settings::Loaded::read);
  EXPECT_EQ(settings.values().adAppId, "ok");
  EXPECT_TRUE(trace.logHas("unknown key \"adSecret\" ignored"));
  // Looks through every captured line, not just the warning, since an unknown key may well hold a
  // secret.
  for (const auto& line : trace.lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST(SettingsPath, UserConfigDirectory) {
  using Env = std::map<std::string, std::string>;
  // XDG_CONFIG_HOME wins only when it is absolute; "rel" is passed over for .config under HOME.
  // With neither variable the path is empty.
  const std::pair<Env, std::string> cases[] = {
      {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}}, "/cfg/shapewalk/settings.json"},
      {{{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/u"}}, "/home/u/.config/shapewalk/settings.json"},
      {{{"HOME", "/home/u"}}, "/home/u/.config/shapewalk/settings.json"},
      {{}, ""},
  };
  for (const auto& [env, path] : cases) {
    const auto lookup = [&vars = env](const char* name) -> std::optional<std::string> {
      const auto it = vars.find(name);
      return it == vars.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(Settings::defaultPath(lookup).string(), path);
  }
}

}  // namespace
}  // namespace rt
