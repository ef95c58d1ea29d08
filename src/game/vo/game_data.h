// The few global values of a run: the language, the stage and whether
// advertisements may be shown. The stage is also how the game's single
// instances find the runtime they belong to.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/runtime.h"

namespace game {

class GameData {
 public:
  GameData() = delete;

  // 1 English, 2 simplified Chinese, 3 traditional Chinese.
  static int lang;
  static bool canShowAd;

  // Sets the three members from the stage and the device's language.
  static void init(rt::Stage& stage);
  static std::shared_ptr<rt::Stage> stage() { return stage_.lock(); }
  // The runtime of the current run; throws rt::Error before init.
  static rt::Runtime& runtime();
  // The game's single instances live as services of the current run.
  template <class T>
  static T& instance() {
    return runtime().get<T>();
  }

  // The language number for a system language code.
  static int langOf(const std::string& systemCode);
  static bool isAndroid();
  static bool isIOS();

 private:
  static std::weak_ptr<rt::Stage> stage_;
};

}  // namespace game
