// The parental gate on the real asset library: its view made from the
// library, put on the stage and given to the gate, with the fitting done as
// the start-up does it and a seeded random source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/controller/parent_check.h"
#include "game/controller/screen_solution.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/runtime.h"
#include "runtime/core/text_field.h"
#include "runtime/platform/device.h"
#include "runtime/platform/random.h"

// Stands for the caller that opens a page once the gate is passed.
struct PageOpener {
  std::vector<std::string> calls;
  void open(const std::string& page, int tag) { calls.push_back(page + " " + std::to_string(tag)); }
  void openOnly(const std::string& page) { calls.push_back(page); }
};

class GateTest : public ::testing::Test {
 protected:
  GateTest() {
    rt.setTraceSink([this](const std::string& line) {
      if (line.find(" log ") != std::string::npos) logLines.push_back(line);
    });
    game::bindGameClasses(rt.library());
    rt::loadLibraryFolder(rt.library(), SHAPEWALK_SOURCE_DIR "/assets/library");
    rt.get<rt::Random>().seed(20240611);
  }

  // The gate with its view, on a screen of the given size and language.
  void start(int width = 1920, int height = 1080, const std::string& language = "en-US") {
    rt.get<rt::Device>().setLanguage(language);
    game::GameData::init(rt.stage());
    fit(width, height);
    view = rt.library().create("ParentGate");
    rt.stage().addChild(view);
    gate().init(view);
    rt.flushScripts();
  }
  void fit(int width, int height) {
    rt.resize(width, height);
    auto& fitting = game::ScreenSolution::getInstance();
    fitting.init(1920, 1080);
    fitting.update(width, height);
  }

  std::shared_ptr<rt::MovieClip> content() const { return view->child<rt::MovieClip>("content"); }
  std::shared_ptr<rt::MovieClip> inputView() const { return content()->child<rt::MovieClip>("inputView"); }
  std::shared_ptr<rt::DisplayObject> back() const { return view->getChildByName("btnBack"); }
  std::shared_ptr<rt::MovieClip> option(int i) const {
    return content()->child<rt::MovieClip>("option" + std::to_string(i + 1));
  }
  static std::string textOf(const rt::DisplayObjectContainer& holder, const std::string& name) {
    auto field = holder.child<rt::TextField>(name);
    return field ? field->text() : "<none>";
  }
  std::string slot() const { return textOf(*inputView()->child<rt::MovieClip>("answerView"), "numTxt"); }
  std::string shown(int i) const { return textOf(*option(i), "numTxt"); }

  int rightOption() const {
    for (int i = 0; i < 5; ++i)
      if (gate().question().options[i] == gate().answer()) return i;
    return -1;
  }
  int wrongOption() const { return rightOption() == 0 ? 1 : 0; }

  // A finger on the middle of the object.
  void tap(const rt::DisplayObject& object) {
    const rt::Point p = object.stageBounds().center();
    rt.press(p);
    rt.release(p);
  }
  void tapOption(int i) { tap(*option(i)); }

  game::ParentCheck& gate() const { return game::ParentCheck::getInstance(); }

  std::vector<std::string> logLines;
  rt::Runtime rt;
  rt::MovieClipPtr view;
};
