/*
 * Decides whether a text is an acceptable web address and, if not, gives the first reason found.
 * webAddressProblem() checks length and characters over the whole text, then splits off the scheme
 * and the part before the path, which goes to hostProblem(). The later steps can therefore rely on
 * plain ASCII with well-formed escapes. Nothing is changed or decoded.
 */
#include "runtime/platform/web_address.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace rt {

namespace {

constexpr std::size_t kMaxLength = 8192;

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Unreserved, reserved and '%' of RFC 3986; everything else never appears
// unescaped in an address.
bool isUriChar(char c) { return isAlnum(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// For "[::1]:8080" the host becomes "[::1]" and the port ":8080". The port keeps its colon so that
// "a.example:" can be told from "a.example" and refused.
std::optional<std::string> hostProblem(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "user info before the host";
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return "unclosed IPv6 host";
    for (const char c : host.substr(1, close - 1))
      if (!isHex(c) && c != ':' && c != '.') return "bad IPv6 host";
    if (close == 1) return "no host";
    port = host.substr(close + 1);
    if (!port.empty() && !port.starts_with(':')) return "bad text after the host";
    host = host.substr(0, close + 1);
  } else {
    const auto colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (host.empty()) return "no host";
    for (const char c : host)
      if (!isAlnum(c) && c != '-' && c != '.') return "bad character in the host";
  }
  if (!port.empty()) {
    port.remove_prefix(1);
    int value = 0;
    // from_chars stops at the first character that is no digit, so "80a" leaves end short; a
    // number too large for int sets ec.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
      return "bad port";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> webAddressProblem(std::string_view address) {
  if (address.empty()) return "empty address";
  if (address.size() > kMaxLength) return "address too long";
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    // Must precede isUriChar(): strchr also finds the terminating NUL, so a NUL byte would pass
    // there.
    if (c < 0x20 || c == 0x7f) return "control character";
    if (c == ' ') return "blank";
    if (c >= 0x80) return "non-ASCII character";
    if (!isUriChar(address[i])) return "character not allowed in an address";
    // An escape cut off by the end, such as "%4", is refused before its digits are read.
    if (c == '%' && (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])))
      return "bad percent escape";
  }
  const auto colon = address.find(':');
  if (colon == std::string_view::npos) return "no scheme";
  const std::string scheme = lower(address.substr(0, colon));
  if (scheme != "http" && scheme != "https") return "scheme is not http or https";
  std::string_view rest = address.substr(colon + 1);
  if (!rest.starts_with("//")) return "no host";
  rest.remove_prefix(2);
  // The cut comes first, so an '@' in the path or query is not taken for user info.
  return hostProblem(rest.substr(0, rest.find_first_of("/?#")));
}

}  // namespace rt
