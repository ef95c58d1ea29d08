// A run of the ocean world on its real assets, with the real event clips or
// with stand-ins for them: the root clip on the stage, fitted as the start-up
// fits it, and small drivers that run the virtual clock until something has
// happened.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_player.h"
#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/ocean_world.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "ocean_standins.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"

namespace oceantest {

enum class Clips { StandIns, Real };

struct OceanRun {
  explicit OceanRun(Clips clips = Clips::StandIns, int width = 1920, int height = 1080)
      : rt(rt::Runtime::Options{.width = width, .height = height}) {
    rt.setTraceSink([this](const std::string& line) { trace.push_back(line); });
    game::GameData::init(rt.stage());
    if (clips == Clips::Real) {
      game::bindGameClasses(rt.library());
      rt::loadLibraryFolder(rt.library(), assetLibrary());
    } else {
      bindOceanClasses(rt.library());
      loadOceanLibrary(rt.library());
    }
    rt.call([this] {
      root = rt.library().createAs<game::GameRoot>("GameRoot");
      rt.stage().addChild(root);
    });
    // The design space fitted to the stage's width and centred vertically.
    const double scale = width / 1920.0;
    root->setScale(scale);
    root->setPosition(0, (height - 1080 * scale) / 2);
  }

  // The root clip goes to the ocean's frame, as the world menu's fade does.
  void enter() {
    rt.call([this] { root->gotoAndStop("game2"); });
  }

  game::OceanWorld& world() const { return *root->child<game::OceanWorld>("nowgame"); }
  const game::RoadWalkState& s() const { return world().state(); }
  rt::DisplayObjectContainer& scene() const { return *world().layers().scene; }
  rt::MovieClip& rabbit() const { return *world().layers().rabbit; }

  // Runs the clock a millisecond at a time until the condition holds; false
  // once the limit has passed.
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
  bool seen(const std::string& text) const { return timeOf(text) >= 0; }
  bool untilSeen(const std::string& text, std::int64_t limitMs = 120000) {
    return runUntil([&] { return seen(text); }, limitMs);
  }
  // Log lines "work NAME" of the stand-ins, in order.
  std::vector<std::string> works() const {
    std::vector<std::string> out;
    for (const auto& line : trace)
      if (auto at = line.find(" log work "); at != std::string::npos) out.push_back(line.substr(at + 10));
    return out;
  }

  // The child plays whatever event runs until done() holds, looking at the
  // screen every ChildPlayer::kLookMs; each look calls eachLook. False once
  // the limit has passed.
  bool playUntil(ChildPlayer& child, const std::function<bool()>& done, std::int64_t limitMs,
                 const std::function<void()>& eachLook = {}) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      if (eachLook) eachLook();
      if (auto event = currentEvent()) child.look(event);
      rt.advanceBy(ChildPlayer::kLookMs);
    }
    return true;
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
  int pieceCount(int n) const {
    int count = 0;
    const std::string cls = "GSCENE" + std::to_string(n);
    for (const auto& c : scene().children()) count += c->className() == cls;
    return count;
  }
  double speed() const { return std::hypot(s().vx, s().vy); }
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

}  // namespace oceantest
