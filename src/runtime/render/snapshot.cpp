/*
 * Draws a runtime's stage once with a renderer made for that call and writes the image out as a
 * PNG.
 */
#include "runtime/render/snapshot.h"

#include "runtime/render/renderer.h"

namespace rt {

void writeStagePng(Runtime& runtime, const std::filesystem::path& file) { writeStagePng(runtime, file, {}); }

void writeStagePng(Runtime& runtime, const std::filesystem::path& file, const RenderOptions& options) {
  Renderer renderer(options);
  renderer.draw(runtime.stage());
  renderer.writePng(file);
}

}  // namespace rt
