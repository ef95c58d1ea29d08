// The app-info configuration as the service would send it; the resource
// clip that it may ask for is the tests' own.
#include <cstddef>
#include <cstdint>

#include "appinfo_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string resources = fuzz::sourceFile("tests/fixtures/appinfo/resources.json");
  fuzz::runAppInfo(std::string(reinterpret_cast<const char*>(data), size), resources);
  return 0;
}
