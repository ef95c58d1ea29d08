// One run of the app-info configuration over the scripted backend: the site
// answers, the service answers with `config`, the resource address with
// `resources`. The retry's ten seconds are left out: frames cost more than
// the readers, and the tests cover the retry.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/controller/external_res_manager.h"
#include "game/controller/screen_solution.h"
#include "game/ui/network_monitor.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/net/fake_http_backend.h"
#include "runtime/net/http.h"
#include "runtime/platform/settings.h"

namespace fuzz {

inline std::string sourceFile(const char* relative) {
  std::ifstream in(std::string(SHAPEWALK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void runAppInfo(const std::string& config, const std::string& resources) {
  static const std::string monitorLibrary = sourceFile("assets/library/network_monitor.json");
  rt::Runtime run;
  game::GameData::init(run.stage());
  run.library().bind<game::NetworkMonitor>("NetworkMonitor");
  rt::loadLibraryText(run.library(), monitorLibrary, "network_monitor.json");
  auto backend = std::make_unique<rt::FakeHttpBackend>();
  rt::FakeHttpBackend& fake = *backend;
  run.get<rt::Http>().useBackend(std::move(backend));
  auto& fit = game::ScreenSolution::getInstance();
  fit.init(1920, 1080);
  fit.update(1920, 1080);
  auto main = run.make<rt::Sprite>();
  run.stage().addChild(main);
  auto& manager = game::ExternalResManager::getInstance();
  run.call([&] { manager.init(main); });

  const std::string site = run.get<rt::Settings>().values().siteAddress;
  const std::string service = run.get<rt::Settings>().values().appInfoAddress;
  fake.answer(site, "");
  run.advanceBy(rt::Http::kPollMs);
  fake.answer(service, config);
  run.advanceBy(rt::Http::kPollMs);
  for (const std::string& open : fake.open()) fake.answer(open, resources);
  run.advanceBy(rt::Http::kPollMs);
  (void)manager.getCrossPromoConfig();
  manager.showMoreApps();
  run.stage().removeChildren();
}

}  // namespace fuzz
