#include "runtime/render/snapshot.h"

#include "runtime/core/error.h"

namespace rt {

// Placeholder until the renderer lands.
void writeStagePng(Runtime&, const std::filesystem::path&) {
  throw Error("snapshot needs the renderer, which this build does not have yet");
}

}  // namespace rt
