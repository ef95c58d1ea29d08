/*
 * Holds the values shared by a whole run and answers questions about the platform from the device
 * service. The stage is held weakly, so this state does not keep it alive, and runtime() throws
 * once it is gone.
 */
#include "game/vo/game_data.h"

#include <algorithm>
#include <cctype>

#include "runtime/core/error.h"
#include "runtime/platform/device.h"

namespace game {

int GameData::lang = 1;
bool GameData::canShowAd = false;
std::weak_ptr<rt::Stage> GameData::stage_;

void GameData::init(rt::Stage& stage) {
  canShowAd = true;
  stage_ = std::static_pointer_cast<rt::Stage>(stage.shared_from_this());
  // Must follow the assignment of stage_: runtime() finds the device through it and would throw
  // otherwise.
  lang = langOf(runtime().get<rt::Device>().language());
}

rt::Runtime& GameData::runtime() {
  auto s = stage_.lock();
  if (!s || !s->runtime()) throw rt::Error("the game's global state is used before GameData::init");
  return *s->runtime();
}

int GameData::langOf(const std::string& systemCode) {
  std::string code = systemCode;
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF. Lower case lets zh-CN match below and give 2.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  if (code.find("zh-cn") != std::string::npos) return 2;
  if (code.find("zh-tw") != std::string::npos) return 3;
  return 1;
}

bool GameData::isAndroid() { return runtime().get<rt::Device>().manufacturer().find("Android") != std::string::npos; }

bool GameData::isIOS() {
  const auto& device = runtime().get<rt::Device>();
  const auto& os = device.os();
  return device.manufacturer().find("iOS") != std::string::npos && os.find("x86_64") == std::string::npos &&
         os.find("i386") == std::string::npos;
}

}  // namespace game
