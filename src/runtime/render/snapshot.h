#pragma once

#include <filesystem>

#include "runtime/core/runtime.h"
#include "runtime/render/renderer.h"

namespace rt {

// Draws the stage as the window would and writes it as a PNG file; throws
// rt::Error when it cannot.
void writeStagePng(Runtime& runtime, const std::filesystem::path& file);
void writeStagePng(Runtime& runtime, const std::filesystem::path& file, const RenderOptions& options);

}  // namespace rt
