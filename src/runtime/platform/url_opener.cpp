/*
 * Traces, checks and launches a web address, then polls for the finished child process. open()
 * does not wait for the browser, and its result says only whether the launch began. By default
 * launcher_ leads to startBrowser(), which starts the child and sets up the repeating reap on the
 * scheduler.
 */
#include "runtime/platform/url_opener.h"

#include <cstdio>

#include "runtime/core/runtime.h"
#include "runtime/platform/web_address.h"

namespace rt {

namespace {

constexpr std::int64_t kReapIntervalMs = 1000;

// A newline becomes \x0a and a backslash \x5c, so a literal "\x0a" in the address is not mistaken
// for an escaped newline.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\') {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

UrlOpener::UrlOpener(Runtime& runtime)
    : runtime_(runtime), launcher_([this](const std::string& address) { return startBrowser(address); }) {}

UrlOpener::Outcome UrlOpener::open(std::string_view address) {
  const std::string shown = printable(address);
  runtime_.trace("url", shown);
  if (const auto problem = webAddressProblem(address)) {
    runtime_.log("url refused (" + *problem + "): " + shown);
    return Outcome::refused;
  }
  const Launched launched = launcher_(std::string(address));
  if (!launched.ok) {
    runtime_.log("url not opened: " + launched.error);
    return Outcome::notStarted;
  }
  return Outcome::opened;
}

UrlOpener::Launched UrlOpener::startBrowser(const std::string& address) {
  const auto started = children_.start({"xdg-open", address});
  if (!started.ok) return {false, started.error};
  reapLater();
  return {true, {}};
}

void UrlOpener::reapLater() {
  if (reapPending_) return;
  reapPending_ = true;
  runtime_.scheduler().schedule(
      runtime_.now() + kReapIntervalMs,
      [this] {
        // Cleared first, or reapLater() would return at once and the polling would stop.
        reapPending_ = false;
        if (children_.reapExited() > 0) reapLater();
      },
      alive_);
}

}  // namespace rt
