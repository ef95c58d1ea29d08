#include "runtime/sound/device_output.h"

#include "sound_fixture.h"

namespace {

using DeviceOutputTest = soundtest::SoundTest;

TEST_F(DeviceOutputTest, MissingAudioDriverFallsBackToSilence) {
  sounds.useOutput(rt::openDeviceOutput(rt, {.driver = "no-such-driver"}));
  EXPECT_EQ(sounds.output().name(), "silent");
  EXPECT_TRUE(logged("no audio output"));
  int completions = 0;
  auto ch = sounds.play("click");
  ch->addEventListener(rt::ev::kSoundComplete, {}, [&](rt::Event&) { ++completions; });
  rt.advanceTo(100);
  EXPECT_EQ(completions, 1);
}

TEST_F(DeviceOutputTest, DeviceOpensPlaysAndClosesCleanly) {
  sounds.useOutput(rt::openDeviceOutput(rt, {.driver = "dummy"}));
  if (sounds.output().name() == "silent") GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_NE(sounds.output().name().find("dummy"), std::string::npos);
  auto ch = sounds.play("voice", {.volume = 0.5});
  sounds.setGlobalVolume(0.25);
  ch->setVolume(2);
  rt.advanceTo(500);
  EXPECT_FALSE(ch->playing());
  sounds.useOutput(nullptr);  // closes the device while the callback may be running
}

}  // namespace
