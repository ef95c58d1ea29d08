// Opens web addresses outside the app, in the desktop's browser.
//
// Only addresses that pass webAddressProblem() are opened; anything else is
// refused and logged. Every request, opened or refused, writes the trace
// line "url ADDRESS" first; a refused one then logs
// "url refused (REASON): ADDRESS", a launch that fails
// "url not opened: ERROR". Control characters and '\' in ADDRESS are
// written as \xNN so a line cannot be forged.
//
// The browser is started as `xdg-open ADDRESS` through posix_spawnp, never
// through a shell. xdg-open takes no "--", but an address that passed the
// check begins with "http", so it is never read as an option. The child is
// reaped from the scheduler once it ends; nobody waits on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/platform/child_processes.h"

namespace rt {

class Runtime;

class UrlOpener {
 public:
  struct Launched {
    bool ok = false;
    std::string error;
  };
  // Starts the browser on a checked address. Tests replace it, so no test
  // ever starts a browser.
  using Launcher = std::function<Launched(const std::string& address)>;

  explicit UrlOpener(Runtime& runtime);
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  enum class Outcome { opened, refused, notStarted };
  Outcome open(std::string_view address);

  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

 private:
  Launched startBrowser(const std::string& address);
  void reapLater();

  Runtime& runtime_;
  Launcher launcher_;
  ChildProcesses children_;
  bool reapPending_ = false;
  // Scheduled reaps are tied to it, so none outlives the opener.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
