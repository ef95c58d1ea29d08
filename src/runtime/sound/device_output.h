// Sound through the machine's audio device (SDL2).
#pragma once

#include <memory>
#include <string>

#include "runtime/sound/sound_output.h"

namespace rt {

class Runtime;

struct DeviceOutputOptions {
  int rate = 44100;
  int channels = 2;
  int bufferFrames = 1024;
  // An SDL audio driver name ("pulseaudio", "alsa", "dummy"...); empty lets
  // SDL choose. Only heeded when SDL's audio is not running yet.
  std::string driver = {};
};

// Opens the default audio device. Without one (no audio on the machine) it
// logs why and returns the silent output, so the game plays on and every
// sound still completes.
[[nodiscard]] std::unique_ptr<SoundOutput> openDeviceOutput(Runtime& runtime, const DeviceOutputOptions& options = {});

}  // namespace rt
