// A run of one world on a library: the root clip on the stage, fitted as the
// start-up fits it, and small drivers that run the virtual clock until
// something has happened or the child has played. Includes its neighbours by
// their plain names, so the benchmarks can use it too.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "child_player.h"
#include "game/clips/flow/game_root.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/road_walk_engine.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace testsupport {

// The game's own classes on the committed asset library.
inline void realGame(rt::Library& library) {
  game::bindGameClasses(library);
  rt::loadLibraryFolder(library, std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "assets/library");
}

template <class World>
class WorldRun {
 public:
  // `frame` is the root clip's label of the world ("game2"); `setUp` binds
  // the classes and loads the library.
  WorldRun(std::string frame, const std::function<void(rt::Library&)>& setUp, int width = 1920, int height = 1080)
      : rt(rt::Runtime::Options{.width = width, .height = height}), frame_(std::move(frame)) {
    rt.setTraceSink([this](const std::string& line) { trace.push_back(line); });
    game::GameData::init(rt.stage());
    setUp(rt.library());
    rt.call([this] {
      root = rt.library().template createAs<game::GameRoot>("GameRoot");
      rt.stage().addChild(root);
    });
    // The design space fitted to the stage's width and centred vertically.
    const double scale = width / 1920.0;
    root->setScale(scale);
    root->setPosition(0, (height - 1080 * scale) / 2);
    if constexpr (std::is_base_of_v<game::RoadWalkEngine, World>) eventNow = [this] { return roadEvent(); };
  }

  // The root clip goes to the world's frame, as the world menu's fade does.
  void enter() {
    rt.call([this] { root->gotoAndStop(frame_); });
  }

  World& world() const { return *root->template child<World>("nowgame"); }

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

  // The child plays the event that eventNow names until done() holds,
  // looking at the screen every ChildPlayer::kLookMs; each look calls
  // eachLook. False once the limit has passed.
  bool playUntil(ChildPlayer& child, const std::function<bool()>& done, std::int64_t limitMs,
                 const std::function<void()>& eachLook = {}) {
    const std::int64_t end = rt.now() + limitMs;
    while (!done()) {
      if (rt.now() >= end) return false;
      if (eachLook) eachLook();
      if (auto event = eventNow ? eventNow() : nullptr) child.look(event);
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

  // Once the end picture has dropped in, taps each of its shape buttons
  // ("bt1", "bt2", ... in its "con") in turn: how many there are, and those
  // that did not say their shape.
  struct EndButtons {
    int count = 0;
    std::vector<std::string> silent;
  };
  EndButtons tapEndButtons(const rt::MovieClip& picture) {
    rt.advanceBy(1100);
    EndButtons out;
    auto con = picture.child<rt::MovieClip>("con");
    if (!con) return out;
    for (int i = 1;; ++i) {
      auto bt = con->getChildByName("bt" + std::to_string(i));
      if (!bt) break;
      ++out.count;
      const std::size_t mark = trace.size();
      tap(*bt);
      if (timeOf(" sound play man " + bt->propText("shape") + " ", mark) < 0) out.silent.push_back(bt->name());
      rt.advanceBy(600);
    }
    return out;
  }

  // What follows is for the road-walk worlds (ocean, park, island).
  const game::RoadWalkState& s() const { return world().state(); }
  rt::DisplayObjectContainer& scene() const { return *world().layers().scene; }
  rt::MovieClip& rabbit() const { return *world().layers().rabbit; }
  rt::DisplayObjectPtr pot(const std::string& name) const {
    for (const auto& p : world().lists().pots)
      if (p->name() == name) return p;
    return nullptr;
  }
  // Scene pieces of the class "GSCENE" + n.
  int pieceCount(int n) const {
    int count = 0;
    const std::string cls = "GSCENE" + std::to_string(n);
    for (const auto& c : scene().children()) count += c->className() == cls;
    return count;
  }
  double speed() const { return std::hypot(s().vx, s().vy); }
  // The rabbit walks and no camera move runs on the scene (the follow
  // camera may move it): where the rabbit must be on the screen.
  bool walkInView() {
    return world().walking() && !s().onEvent && !s().ended && !rt.get<rt::Tweens>().isTweening(world().layers().scene);
  }
  // The event clip that runs now, or null while the rabbit walks.
  rt::DisplayObjectPtr roadEvent() const {
    if (!s().onEvent || !s().nowPot) return nullptr;
    const std::string key = game::eventKey(s().nowPot->name());
    for (const auto& e : world().lists().events)
      if (e->name() == key) return e;
    return nullptr;
  }

  std::vector<std::string> trace;
  rt::Runtime rt;
  std::shared_ptr<game::GameRoot> root;
  // The event clip the child plays now, or null; the road-walk lookup for
  // road-walk worlds, set by the test for others.
  std::function<rt::DisplayObjectPtr()> eventNow;

 private:
  std::string frame_;
};

}  // namespace testsupport
