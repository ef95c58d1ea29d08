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
  // Opening a device can take a tenth of a second: by default it opens on a
  // thread of its own and the caller goes on at once. A sound started before
  // the device is open is traced and timed as always, and is mixed, once the
  // device opens, from where it would be by then.
  bool inBackground = true;
};

// Opens the default audio device. Without one (no audio on the machine) it
// logs why (in the background: on the next call from the game's thread) and
// plays silent, so the game plays on and every sound still completes. The
// output's name says "opening" until the device is open or has failed.
[[nodiscard]] std::unique_ptr<SoundOutput> openDeviceOutput(Runtime& runtime, const DeviceOutputOptions& options = {});

}  // namespace rt
