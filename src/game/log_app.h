// Progress events of the game, forwarded to the analytics module that ships
// beside the app. Logging never disturbs the game: events logged while the
// module loads wait for it and go in order; without a module, and when the
// module fails on an event, the event is dropped with a development line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/platform/modules.h"

namespace rt {
class Runtime;
}

namespace game {

class LogApp {
 public:
  static constexpr const char kModuleName[] = "analytics";

  // Starts loading the module.
  explicit LogApp(rt::Runtime& runtime);
  static LogApp& getInstance();

  void logEvent(const std::string& name, const rt::Record& params = nullptr);
  void init() {}

  enum class State { loading, ready, withoutModule };
  State state() const { return state_; }

 private:
  void onLoaded(rt::ModuleLoad load);
  void forward(const std::string& name, const rt::Record& params);

  rt::Runtime& runtime_;
  State state_ = State::loading;
  std::optional<rt::Module> anaDLL_;
  std::vector<std::pair<std::string, rt::Record>> held_;
  // Ends the pending load's callback with this object.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
