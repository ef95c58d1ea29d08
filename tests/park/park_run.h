// The park world on the real game and assets: the root clip on the stage,
// fitted as the start-up fits it, and small drivers that run the virtual
// clock until something has happened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/park_world.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "../ocean/child_player.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"

namespace parktest {

using oceantest::ChildPlayer;

struct ParkRun {
  explicit ParkRun(int width = 1920, int height = 1080)
      : rt(rt::Runtime::Options{.width = width, .height = height}) {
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

  // The root clip goes to the park's frame, as the world menu's fade does.
  void enter() {
    rt.call([this] { root->gotoAndStop("game3"); });
  }

  game::ParkWorld& world() const { return *root->child<game::ParkWorld>("nowgame"); }
  bool inPark() const { return root->child<game::ParkWorld>("nowgame") != nullptr; }
  const game::RoadWalkState& s() const { return world().state(); }
  rt::DisplayObjectContainer& scene() const { return *world().layers().scene; }
  rt::MovieClip& rabbit() const { return *world().layers().rabbit; }

  // Runs the clock a millisecond at a time until the condition holds; false
  // once the limit has passed. eachStep runs after every millisecond.
  bool runUntil(const std::function<bool()>& done, std::int64_t limitMs = 120000,
                const std::function<void()>& eachStep = {}) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      rt.advanceBy(1);
      if (eachStep) eachStep();
    }
    return true;
  }
  // The child plays whatever event runs until done() holds, looking at the
  // screen every ChildPlayer::kLookMs. False once the limit has passed.
  bool playUntil(ChildPlayer& child, const std::function<bool()>& done, std::int64_t limitMs) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      if (auto event = currentEvent()) child.look(event);
      rt.advanceBy(ChildPlayer::kLookMs);
    }
    return true;
  }
  bool seen(const std::string& text, std::size_t from = 0) const {
    for (std::size_t i = from; i < trace.size(); ++i)
      if (trace[i].find(text) != std::string::npos) return true;
    return false;
  }

  // A tap at the middle of the object.
  void tap(const rt::DisplayObject& object) {
    const rt::Point p = object.stageBounds().center();
    rt.press(p);
    rt.release(p);
  }

  rt::DisplayObjectPtr pot(const std::string& name) const {
    for (const auto& p : world().lists().pots)
      if (p->name() == name) return p;
    return nullptr;
  }
  // The event clip that runs now, or null while the rabbit walks.
  rt::DisplayObjectPtr currentEvent() const {
    if (!s().onEvent || !s().nowPot) return nullptr;
    const std::string key = game::eventKey(s().nowPot->name());
    for (const auto& e : world().lists().events)
      if (e->name() == key) return e;
    return nullptr;
  }

  std::vector<std::string> trace;
  rt::Runtime rt;
  std::shared_ptr<game::GameRoot> root;
};

}  // namespace parktest
