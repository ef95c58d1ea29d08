// The strict check an address passes before anything outside the app opens
// it: an http or https address of plain printable ASCII with a host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// None when the address may be opened, else why not. Refused: any other
// scheme, control characters, blanks, non-ASCII bytes (addresses arrive
// percent-encoded), characters outside the URI set, bad percent escapes,
// user info before the host ("https://good@evil"), a missing host and a bad
// port.
[[nodiscard]] std::optional<std::string> webAddressProblem(std::string_view address);

}  // namespace rt
