// A run of the dinosaur island on its real assets, with stand-ins for the
// puzzles or with the real ones: the root clip on the stage, fitted as the
// start-up fits it, and small drivers that run the virtual clock until
// something has happened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/dino_island_world.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "island_standins.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"

namespace islandtest {

enum class Clips { StandIns, Real };

struct IslandRun {
  explicit IslandRun(Clips clips = Clips::StandIns, int width = 1920, int height = 1080)
      : rt(rt::Runtime::Options{.width = width, .height = height}) {
    rt.setTraceSink([this](const std::string& line) { trace.push_back(line); });
    game::GameData::init(rt.stage());
    if (clips == Clips::Real) {
      game::bindGameClasses(rt.library());
      rt::loadLibraryFolder(rt.library(), oceantest::assetLibrary());
    } else {
      bindIslandClasses(rt.library());
      loadIslandLibrary(rt.library());
    }
    rt.call([this] {
      root = rt.library().createAs<game::GameRoot>("GameRoot");
      rt.stage().addChild(root);
    });
    const double scale = width / 1920.0;
    root->setScale(scale);
    root->setPosition(0, (height - 1080 * scale) / 2);
  }

  // The root clip goes to the island's frame, as the world menu's fade does.
  void enter() {
    rt.call([this] { root->gotoAndStop("game4"); });
  }

  game::DinoIslandWorld& world() const { return *root->child<game::DinoIslandWorld>("nowgame"); }
  const game::RoadWalkState& s() const { return world().state(); }
  rt::MovieClip& rabbit() const { return *world().layers().rabbit; }

  bool runUntil(const std::function<bool()>& done, std::int64_t limitMs = 120000) {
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
  bool untilSeen(const std::string& text, std::int64_t limitMs = 120000) {
    const std::size_t from = trace.size();
    return runUntil([&] { return timeOf(text, from) >= 0; }, limitMs);
  }
  // The child plays whatever event runs until done() holds, looking at the
  // screen every ChildPlayer::kLookMs; each look calls eachLook. False once
  // the limit has passed.
  template <class Child>
  bool playUntil(Child& child, const std::function<bool()>& done, std::int64_t limitMs,
                 const std::function<void()>& eachLook = {}) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      if (eachLook) eachLook();
      if (auto event = currentEvent()) child.look(event);
      rt.advanceBy(Child::kLookMs);
    }
    return true;
  }
  // The event clip that runs now, or null while the rabbit walks.
  rt::DisplayObjectPtr currentEvent() const {
    if (!s().onEvent || !s().nowPot) return nullptr;
    const std::string key = game::eventKey(s().nowPot->name());
    for (const auto& e : world().lists().events)
      if (e->name() == key) return e;
    return nullptr;
  }
  bool reached(const std::string& pot) const { return s().nowPot && s().nowPot->name() == pot; }

  rt::DisplayObjectPtr pot(const std::string& name) const {
    for (const auto& p : world().lists().pots)
      if (p->name() == name) return p;
    return nullptr;
  }
  int pieceCount(int n) const {
    int count = 0;
    const std::string cls = "QSCENE" + std::to_string(n);
    for (const auto& c : world().layers().scene->children()) count += c->className() == cls;
    return count;
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const auto& l : trace)
      if (auto at = l.find(" log "); at != std::string::npos) out.push_back(l.substr(at + 5));
    return out;
  }

  std::vector<std::string> trace;
  rt::Runtime rt;
  std::shared_ptr<game::GameRoot> root;
};

}  // namespace islandtest
