// Reads a WAV file into PCM of a chosen format (resampled and remixed as
// needed).
#pragma once

#include <filesystem>

#include "runtime/sound/mixer.h"

namespace rt {

// Throws rt::Error naming the file when it cannot be read or decoded.
[[nodiscard]] Pcm readWav(const std::filesystem::path& file, PcmFormat format);

}  // namespace rt
