#include "runtime/sound/device_output.h"

#include <chrono>
#include <thread>

#include "sound_fixture.h"

namespace {

using DeviceOutputTest = soundtest::SoundTest;
using namespace std::chrono_literals;

// Waits until the output opened in the background is open or has failed.
bool opened(rt::SoundOutput& output) {
  for (int i = 0; i < 500 && output.name().find("opening") != std::string::npos; ++i) std::this_thread::sleep_for(10ms);
  return output.name().find("opening") == std::string::npos;
}

TEST_F(DeviceOutputTest, MissingAudioDriverFallsBackToSilence) {
  sounds.useOutput(rt::openDeviceOutput(rt, {.driver = "no-such-driver", .inBackground = false}));
  EXPECT_EQ(sounds.output().name(), "silent");
  EXPECT_TRUE(logged("no audio output"));
  int completions = 0;
  auto ch = sounds.play("click");
  ch->addEventListener(rt::ev::kSoundComplete, {}, [&](rt::Event&) { ++completions; });
  rt.advanceTo(100);
  EXPECT_EQ(completions, 1);
}

TEST_F(DeviceOutputTest, DeviceOpensPlaysAndClosesCleanly) {
  sounds.useOutput(rt::openDeviceOutput(rt, {.driver = "dummy", .inBackground = false}));
  if (sounds.output().name() == "silent") GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_NE(sounds.output().name().find("dummy"), std::string::npos);
  auto ch = sounds.play("voice", {.volume = 0.5});
  sounds.setGlobalVolume(0.25);
  ch->setVolume(2);
  rt.advanceTo(500);
  EXPECT_FALSE(ch->playing());
  sounds.useOutput(nullptr);  // closes the device while the callback may be running
}

// Sounds asked for while the device opens are timed and traced as always;
// the device takes them over when it is open, and a device that fails says
// so on the game's thread.
TEST_F(DeviceOutputTest, OpensInTheBackgroundWithoutLosingEarlySounds) {
  struct Case {
    std::string driver;
    const char* nameHas;
  };
  for (const Case& c : {Case{"dummy", "dummy"}, Case{"no-such-driver", "silent"}}) {
    SCOPED_TRACE(c.driver);
    sounds.useOutput(rt::openDeviceOutput(rt, {.driver = c.driver}));
    auto early = sounds.play("voice", {.volume = 0.5});
    sounds.setGlobalVolume(0.5);
    ASSERT_TRUE(opened(sounds.output()));
    if (c.driver == "dummy" && sounds.output().name() == "silent") GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_NE(sounds.output().name().find(c.nameHas), std::string::npos) << sounds.output().name();
    early->setVolume(1);
    EXPECT_EQ(logged("no audio output"), c.driver != "dummy");
    rt.advanceBy(1000);
    EXPECT_FALSE(early->playing());
    sounds.useOutput(nullptr);
  }
}

}  // namespace
