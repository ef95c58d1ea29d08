// The resource document, downloaded after a good configuration.
#include <cstddef>
#include <cstdint>

#include "appinfo_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string config = fuzz::sourceFile("fuzz/seeds/appinfo_config/config.json");
  fuzz::runAppInfo(config, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
