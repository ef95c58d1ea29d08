// A run of the game with its trace captured, and a stand-in advertising
// extension that records calls and sends status messages when told.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/trace_capture.h"
#include "runtime/platform/device.h"
#include "runtime/platform/extensions.h"
#include "runtime/platform/settings.h"
#include "shell/shell_fixture.h"
#include "support/env_override.h"

namespace ads_test {

class FakeAdExtension : public rt::Extension {
 public:
  struct Shared {
    std::vector<std::pair<std::string, std::vector<rt::ExtValue>>> calls;
    std::optional<rt::StatusSender> sender;
  };
  FakeAdExtension(rt::StatusSender sender, Shared& shared) : shared_(shared) { shared_.sender = std::move(sender); }
  std::optional<rt::ExtValue> call(const std::string& operation, const std::vector<rt::ExtValue>& args) override {
    shared_.calls.emplace_back(operation, args);
    return std::nullopt;
  }

 private:
  Shared& shared_;
};

struct AdsRun : ShellRun {
  // The capture goes before the runtime does.
  ~AdsRun() { rt.setTraceSink(nullptr); }
  rt::test::TraceCapture trace{rt};
  FakeAdExtension::Shared ext;

  void playAndroid() { rt.get<rt::Device>().setManufacturer("Android"); }
  void installExtension() {
    rt.get<rt::Extensions>().registerExtension(
        rt.get<rt::Settings>().values().adExtensionId,
        [this](rt::StatusSender sender) { return std::make_unique<FakeAdExtension>(std::move(sender), ext); });
  }
  // Sends a status message and lets it arrive.
  void status(const std::string& code, const std::string& level) {
    ext.sender->send(code, level);
    rt.advanceBy(0);
  }
  std::vector<std::string> extCalls() const { return trace.of("ext"); }
};

using testsupport::EnvOverride;

}  // namespace ads_test
