// The settings reader, on a file as the app reads it at start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "runtime/core/runtime.h"
#include "runtime/platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static rt::Runtime runtime;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("shapewalk-fuzz-settings-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  rt::Settings settings(runtime);
  (void)settings.load(file);
  return 0;
}
