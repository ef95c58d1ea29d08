// The address checks: what may be opened or fetched, and how an address is
// shown in the log.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/net/http.h"
#include "runtime/platform/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  (void)rt::webAddressProblem(address);
  (void)rt::Http::addressProblem(address);
  (void)rt::Http::shownAddress(address);
  return 0;
}
