// The asset library reader: one file, read and checked as the loader reads a
// folder's file, then every clip it defines built once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static rt::Runtime runtime;
  rt::Library library(runtime);
  try {
    rt::loadLibrarySources(library, {{std::string(reinterpret_cast<const char*>(data), size), "fuzz.json"}});
    for (const auto& [name, symbol] : library.symbols()) (void)library.create(name);
  } catch (const rt::Error&) {
  }
  return 0;
}
