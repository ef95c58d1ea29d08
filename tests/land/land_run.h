// A run of the whole game on its real assets, for the land: the root clip on
// the stage, fitted as the start-up fits it, the world menu's land button,
// and drivers that run the virtual clock until something has happened.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/land_world.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "../ocean/child_player.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"

namespace landtest {

struct LandRun {
  explicit LandRun(int width = 1920, int height = 1080) : rt(rt::Runtime::Options{.width = width, .height = height}) {
    rt.setTraceSink([this](const std::string& line) { trace.push_back(line); });
    game::GameData::init(rt.stage());
    game::bindGameClasses(rt.library());
    rt::loadLibraryFolder(rt.library(), SHAPEWALK_SOURCE_DIR "/assets/library");
    rt.call([this] {
      root = rt.library().createAs<game::GameRoot>("GameRoot");
      rt.stage().addChild(root);
    });
    // The design space fitted to the stage's width and centred vertically.
    const double scale = width / 1920.0;
    root->setScale(scale);
    root->setPosition(0, (height - 1080 * scale) / 2);
  }

  // The world menu, and a tap on its land button once it has flown in.
  bool enterFromMenu() {
    rt.call([this] { root->gotoAndStop("select"); });
    rt.advanceBy(2500);
    auto menu = root->child<rt::MovieClip>("menu");
    if (!menu) return false;
    tap(*menu->getChildByName("bt1"));
    return runUntil([&] { return root->currentLabel() == "game1"; }, 5000);
  }

  game::LandWorld& world() const { return *root->child<game::LandWorld>("nowgame"); }
  const game::LandWalkState& s() const { return world().state(); }

  bool runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      rt.advanceBy(1);
    }
    return true;
  }
  // The time of the first trace line from `from` on that contains text, or -1.
  std::int64_t timeOf(const std::string& text, std::size_t from = 0) const {
    for (std::size_t i = from; i < trace.size(); ++i)
      if (trace[i].find(text) != std::string::npos) return std::stoll(trace[i].substr(0, trace[i].find(' ')));
    return -1;
  }

  // The event clip that runs now, or null while the rabbit walks.
  rt::DisplayObjectPtr currentEvent() const {
    if (!s().onEvent || !s().nowPot) return nullptr;
    const std::string key = game::eventKey(s().nowPot->name());
    for (const auto& e : world().lists().events)
      if (e->name() == key) return e;
    return nullptr;
  }

  // The child plays whatever event runs until done() holds, looking at the
  // screen every ChildPlayer::kLookMs; each look calls eachLook.
  bool playUntil(oceantest::ChildPlayer& child, const std::function<bool()>& done, std::int64_t limitMs,
                 const std::function<void()>& eachLook = {}) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      if (eachLook) eachLook();
      if (auto event = currentEvent()) child.look(event);
      rt.advanceBy(oceantest::ChildPlayer::kLookMs);
    }
    return true;
  }

  void tap(const rt::DisplayObject& object) {
    const rt::Point p = object.stageBounds().center();
    rt.press(p);
    rt.release(p);
  }

  std::vector<std::string> trace;
  rt::Runtime rt;
  std::shared_ptr<game::GameRoot> root;
};

}  // namespace landtest
