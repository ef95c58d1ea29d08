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
  // One file for the whole run, removed when it ends.
  static const struct File {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("shapewalk-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    ~File() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  } temp;
  const std::filesystem::path& file = temp.path;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  rt::Settings settings(runtime);
  (void)settings.load(file);
  return 0;
}
