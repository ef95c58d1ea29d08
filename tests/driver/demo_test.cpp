// The demo library and script run through the driver: a clip with labels, a
// nested animation with cues and a button, from its data files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver/demo/demo_setup.h"
#include "runtime/driver/app_setup.h"
#include "runtime/driver/headless_driver.h"
#include "runtime/driver/trace_writer.h"

namespace {

namespace fs = std::filesystem;

TEST(Demo, TheDemoScriptPasses) {
  const fs::path assets = fs::path(SHAPEWALK_SOURCE_DIR) / "assets";
  std::ifstream script(assets / "demo" / "demo.swk");
  ASSERT_TRUE(script.is_open());
  std::ostringstream out;
  rt::TraceWriter trace(out);
  rt::Runtime runtime;
  rt::HeadlessDriver driver(runtime, script, trace);
  rt::startApp(runtime, demo::setup(), assets);
  const auto failure = driver.run();
  EXPECT_FALSE(failure) << failure->line << ": " << failure->message << "\n" << out.str();
  EXPECT_NE(out.str().find(" log cue over\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" dump "), std::string::npos) << out.str();
}

}  // namespace
