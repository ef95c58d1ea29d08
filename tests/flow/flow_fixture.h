// A run of the root clip on the real asset library, with the sound trace
// and the development log recorded, the fitting done as the start-up does
// it, and small drivers for taps and frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/bindings/shell_binding.h"
#include "game/clips/flow/game_root.h"
#include "game/clips/flow/placeholder_world.h"
#include "game/controller/screen_solution.h"
#include "game/cui/scenes/dark_scene.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/device.h"
#include "runtime/sound/sounds.h"

namespace rt {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace rt

// The shell with every world a stand-in, so a world's frame shows a clip that
// reports the calls it gets.
inline void bindShellAndStandInWorlds(rt::Library& library) {
  game::bindShell(library);
  game::bindPlaceholderWorld(library, "LandWorld", "bgm2");
  game::bindPlaceholderWorld(library, "OceanWorld", "bgm3");
  game::bindPlaceholderWorld(library, "ParkWorld", "bgm3");
  game::bindPlaceholderWorld(library, "DinoIslandWorld", "bgm3");
}

class FlowTest : public ::testing::Test {
 protected:
  using Strings = std::vector<std::string>;

  FlowTest() {
    rt.setTraceSink([this](const std::string& line) {
      // "TIME KIND TEXT": sound lines kept as "TEXT @TIME", the log as is.
      const auto kindAt = line.find(' ');
      const auto textAt = line.find(' ', kindAt + 1);
      const std::string kind = line.substr(kindAt + 1, textAt - kindAt - 1);
      if (kind == "sound") sounds.push_back(line.substr(textAt + 1) + " @" + line.substr(0, kindAt));
      if (kind == "log") logLines.push_back(line.substr(textAt + 1));
    });
    bindShellAndStandInWorlds(rt.library());
    rt::loadLibraryFolder(rt.library(), std::string(SHAPEWALK_SOURCE_DIR) + "/assets/library");
  }

  // The root clip on the stage, as the main clip's second frame makes it.
  void start(const std::string& language = "en-US") {
    rt.get<rt::Device>().setLanguage(language);
    game::GameData::init(rt.stage());
    rt.call([this] {
      root = rt.library().createAs<game::GameRoot>("GameRoot");
      rt.stage().addChild(root);
    });
    fit(rt.stage().stageWidth(), rt.stage().stageHeight());
  }

  // Resizes the stage and fits the root clip to it as the start-up does.
  void fit(int width, int height) {
    rt.resize(width, height);
    auto& fitting = game::ScreenSolution::getInstance();
    fitting.init(1920, 1080);
    fitting.update(width, height);
    root->setScale(fitting.scale);
    root->setPosition(0, (fitting.curH - 1080 * fitting.scale) * 0.5);
  }

  template <class T = rt::MovieClip>
  std::shared_ptr<T> screen(const std::string& name) const {
    return root ? root->child<T>(name) : nullptr;
  }

  // Frames until done() holds, or -1 after the limit.
  int framesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      rt.runFrames(1);
      if (done()) return i;
    }
    return -1;
  }
  std::shared_ptr<game::DarkScene> fade() { return game::DarkScene::getInstanse(rt.stage()); }
  bool fading() { return fade()->parent() != nullptr; }
  // Runs frames until a fade has switched the screens and cleared.
  void throughFade() {
    ASSERT_TRUE(fading());
    ASSERT_GT(framesUntil([this] { return !fading(); }, 100), 0);
  }

  // The flow's stations, each reached the way a child gets there.
  void toStart() {
    ASSERT_GT(framesUntil([this] { return root->currentLabel() == "start"; }), 0);
  }
  void toSelect() {
    toStart();
    auto intro = screen("intro");
    ASSERT_GT(framesUntil([&] { return intro->currentFrame() == 214; }), 0);
    tapOn(*intro->getChildByName("bt"));
    ASSERT_GT(framesUntil([this] { return fading(); }), 0);
    throughFade();
    ASSERT_EQ(root->currentLabel(), "select");
  }
  // Takes world button n once it has landed and goes through the fade.
  void toWorld(int n) {
    toSelect();
    rt.advanceBy(2500);
    tapOn(*screen("menu")->getChildByName("bt" + std::to_string(n)));
    rt.advanceBy(1000);
    throughFade();
    ASSERT_EQ(root->currentLabel(), "game" + std::to_string(n));
  }

  void untilLabel(const std::string& label, int limit = 100) {
    ASSERT_GT(framesUntil([&] { return root->currentLabel() == label; }, limit), 0) << label;
  }
  // Sound lines since mark that start with "play ", without their time.
  Strings playsSince(std::size_t mark) const {
    Strings out;
    for (std::size_t i = mark; i < sounds.size(); ++i)
      if (sounds[i].starts_with("play ")) out.push_back(sounds[i].substr(0, sounds[i].rfind(" @")));
    return out;
  }
  // "TAG ID" of every sound that plays now.
  Strings playing() {
    Strings out;
    for (const auto& c : rt.get<rt::Sounds>().channels()) out.push_back(c->tag() + " " + c->soundId());
    return out;
  }

  void tap(rt::Point p) {
    rt.press(p);
    rt.release(p);
  }
  // Taps the middle of the object's stage bounds.
  void tapOn(const rt::DisplayObject& object) { tap(object.stageBounds().center()); }

  bool heard(const std::string& prefix) const { return indexOf(prefix) >= 0; }
  // Index of the first sound line that starts with prefix, or -1.
  long indexOf(const std::string& prefix, std::size_t from = 0) const {
    for (std::size_t i = from; i < sounds.size(); ++i)
      if (sounds[i].starts_with(prefix)) return static_cast<long>(i);
    return -1;
  }
  long countOf(const std::string& prefix) const {
    return std::count_if(sounds.begin(), sounds.end(), [&](const std::string& l) { return l.starts_with(prefix); });
  }
  bool logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }

  // Declared before the runtime, which still traces while it shuts down.
  Strings sounds;
  Strings logLines;
  rt::Runtime rt;
  std::shared_ptr<game::GameRoot> root;
};
