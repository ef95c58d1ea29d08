/*
 * Queues events until the module load reports back, then forwards them or drops them with a log
 * line. The load result moves the state on from loading, and logEvent picks its path by that
 * state.
 */
#include "game/log_app.h"

#include "game/vo/game_data.h"
#include "runtime/core/runtime.h"

namespace game {

LogApp::LogApp(rt::Runtime& runtime) : runtime_(runtime) {
  runtime_.get<rt::Modules>().load(
      kModuleName, [this](rt::ModuleLoad load) { onLoaded(std::move(load)); }, alive_);
}

LogApp& LogApp::getInstance() { return GameData::instance<LogApp>(); }

void LogApp::logEvent(const std::string& name, const rt::Record& params) {
  switch (state_) {
    case State::loading:
      held_.emplace_back(name, params);
      return;
    case State::ready:
      forward(name, params);
      return;
    case State::withoutModule:
      runtime_.log("[LogApp] no analytics module, dropped " + name);
      return;
  }
}

void LogApp::onLoaded(rt::ModuleLoad load) {
  // Moved out first, so that neither outcome leaves events queued; the clear makes sure the
  // moved-from vector is empty.
  auto held = std::move(held_);
  held_.clear();
  if (!load.module) {
    state_ = State::withoutModule;
    if (!held.empty()) runtime_.log("[LogApp] no analytics module, dropped " + std::to_string(held.size()) + " events");
    return;
  }
  anaDLL_ = std::move(load.module);
  // Set only after anaDLL_ holds the module, since forward dereferences it without a check.
  state_ = State::ready;
  for (const auto& [name, params] : held) forward(name, params);
}

void LogApp::forward(const std::string& name, const rt::Record& params) {
  runtime_.trace("analytics", name);
  const auto result = anaDLL_->logEvent(name, params);
  if (!result.ok) runtime_.log("[LogApp] analytics module failed on " + name + ": " + result.error);
}

}  // namespace game
