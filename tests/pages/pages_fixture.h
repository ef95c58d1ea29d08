// The app-info manager brought to "resources ready" over the scripted HTTP
// backend, with the parental gate and both pages joined to it as the start-up
// does, on the game's asset library. Frames come every 40 ms and the ticker
// follows them; the browser is a recorder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/controller/external_res_manager.h"
#include "game/controller/game_center.h"
#include "game/controller/parent_center.h"
#include "game/controller/parent_check.h"
#include "game/controller/parent_pages.h"
#include "game/controller/screen_solution.h"
#include "game/controller/slide_ctrller.h"
#include "game/core/ticker.h"
#include "game/game_classes.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/net/fake_http_backend.h"
#include "runtime/net/http.h"
#include "runtime/platform/device.h"
#include "runtime/platform/package_info.h"
#include "runtime/platform/random.h"
#include "runtime/platform/url_opener.h"
#include "support/trace_lines.h"

class PagesTest : public ::testing::Test {
 protected:
  using Strings = std::vector<std::string>;
  // `start` has these three addresses answered in this order; `kRes` also goes into the
  // configuration as its "resURL".
  static constexpr const char kSite[] = "https://www.shapewalk.example/";
  static constexpr const char kService[] = "https://appinfo.shapewalk.example/appinfo/getinfo/";
  static constexpr const char kRes[] = "https://cdn.shapewalk.example/cp/res.json";

  // 25 frames a second give the 40 ms frame.
  PagesTest() : rt(rt::Runtime::Options{1920, 1080, 25}) {
    rt.setTraceSink([this](const std::string& l) { lines.push_back(l); });
    game::bindGameClasses(rt.library());
    rt::loadLibraryFolder(rt.library(), SHAPEWALK_SOURCE_DIR "/assets/library");
    // A fixed seed makes the draws from this generator repeat from run to run.
    rt.get<rt::Random>().seed(77);
    auto backend = std::make_unique<rt::FakeHttpBackend>();
    // Taken before the move, because the Http service owns the backend from then on and `start`
    // still has to script its answers.
    fake = backend.get();
    rt.get<rt::Http>().useBackend(std::move(backend));
    rt::PackageInfo info;
    info.applicationId = "com.shapewalk.game";
    rt.get<rt::Package>().set(info);
    // Records the address and reports success, so callers go on as if a browser had opened.
    rt.get<rt::UrlOpener>().setLauncher([this](const std::string& address) {
      opened.push_back(address);
      return rt::UrlOpener::Launched{true, {}};
    });
    main = rt.make<rt::Sprite>();
    rt.stage().addChild(main);
  }

  // The configuration the tests read; extra replaces or adds keys.
  static rt::Record config(const rt::Record& extra = rt::Record::object()) {
    // Some entries are there to be turned down: "appNowhere" has no item on the page, and
    // "btnContact" holds a script instead of a web address.
    rt::Record c = {{"thumbs", {{{"id", "a0"}, {"view", "cp_sea"}}}},
                    {"info", {{"a0", {{"link", "https://store.example/app/a0"}}}}},
                    {"resURL", kRes},
                    {"covers",
                     {{{"frame", 2}, {"link", "https://store.example/cover/farm"}},
                      {{"frame", 4}, {"link", "https://store.example/cover/park"}},
                      {{"frame", 1}, {"link", "https://store.example/cover/sea"}}}},
                    {"apps",
                     {{{"name", "appOcean"}, {"link", "https://store.example/app/ocean"}},
                      {{"name", "appFarm"}, {"link", "https://store.example/app/farm"}},
                      {{"name", "appNowhere"}, {"link", "https://store.example/app/nowhere"}},
                      {{"name", "appDino"}, {"link", "https://store.example/app/dino"}},
                      {{"name", "appTrain"}, {"link", "https://store.example/app/train"}},
                      {{"name", "appSpace"}, {"link", "https://store.example/app/space"}}}},
                    {"rate", "https://store.example/rate/shapewalk"},
                    {"parentMessage",
                     {{"btnPrivacy", "https://www.shapewalk.example/privacy"},
                      {"btnTerms", "https://www.shapewalk.example/terms"},
                      {"btnContact", "javascript:alert(document.cookie)"}}}};
    // Whole top-level keys are replaced, not merged: passing "covers" with one entry leaves one
    // cover, not four.
    for (const auto& [k, v] : extra.items()) c[k] = v;
    return c;
  }

  // Start-up as far as the pages care, then the site, the configuration and
  // the resource clip arrive.
  void start(const rt::Record& configuration = config(), int width = 1920, int height = 1080,
             const std::string& language = "en-US") {
    // The language and the screen size are in place before the manager and the pages are set up.
    rt.get<rt::Device>().setLanguage(language);
    game::GameData::init(rt.stage());
    rt.resize(width, height);
    auto& fit = game::ScreenSolution::getInstance();
    fit.init(1920, 1080);
    fit.update(width, height);
    rt.get<game::Ticker>().init(main, 24);
    rt.call([this] {
      // The pages are joined to the manager before any answer arrives, so they are present when
      // the resources become ready.
      manager().init(main);
      game::installParentPages(manager());
    });
    // The answers go in one at a time with a poll after each: first the site, then the
    // configuration, then the clip that the configuration's "resURL" points to. The clip's address
    // is not known to the manager before the second answer is read.
    fake->answer(kSite, "");
    deliver();
    fake->answer(kService, configuration.dump());
    deliver();
    fake->answer(kRes, readSource("tests/fixtures/appinfo/resources.json"));
    deliver();
    // Stops here when loading failed, since the pages depend on the loaded resources.
    ASSERT_TRUE(manager().isResReady());
  }
  // One polling interval, enough for the Http service to pick up a scripted answer.
  void deliver() { rt.advanceBy(rt::Http::kPollMs); }
  static std::string readSource(const std::string& relative) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(std::filesystem::path(SHAPEWALK_SOURCE_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  game::ExternalResManager& manager() { return game::ExternalResManager::getInstance(); }
  game::ParentCheck& gate() { return game::ParentCheck::getInstance(); }
  game::ParentCenter& parents() { return game::ParentCenter::getInstance(); }
  game::GameCenter& moreApps() { return game::GameCenter::getInstance(); }
  std::shared_ptr<rt::DisplayObject> layerChild(const char* name) {
    return manager().contentLayer()->getChildByName(name);
  }

  // The finger on the middle of the object's visible part.
  void tap(const rt::DisplayObject& object) {
    // Press and release happen at the same point with one frame between them, so the touch counts
    // as a tap and not as a drag. The object's middle must be on the screen.
    const rt::Point p = object.stageBounds().center();
    rt.press(p);
    rt.runFrames(1);
    rt.release(p);
  }
  void passGate() {
    ASSERT_TRUE(gate().view()->visible());
    auto content = gate().view()->child<rt::DisplayObjectContainer>("content");
    // The options are counted from 0 but the buttons from 1: if `options[2]` holds the answer,
    // "option3" is tapped.
    for (int i = 0; i < 5; ++i)
      if (gate().question().options[i] == gate().answer())
        tap(*content->getChildByName("option" + std::to_string(i + 1)));
    // The gate waits this long after the right answer before it opens the page, so callers find
    // the page shown on return.
    rt.advanceBy(game::ParentCheck::kOpenDelayMs);
  }
  // A finger drags the page up by dy stage pixels, one step a frame, and
  // holds still a frame before it lets go, so the page does not glide.
  void scrollUp(double dy, rt::Point from = {960, 900}, int steps = 10) {
    rt.press(from);
    // The path is cut into equal steps: 400 pixels in 10 steps move the finger 40 a frame, from y
    // 900 to 500. The last step lands exactly on the release point.
    for (int i = 1; i <= steps; ++i) {
      rt.move({from.x, from.y - dy * i / steps});
      rt.runFrames(1);
    }
    rt.runFrames(1);
    rt.release({from.x, from.y - dy});
  }

  // The addresses asked to be opened (checked or not), in order.
  Strings urls() const {
    Strings out;
    // A line reads "url ", the address, then " @" and the time. For "url a @40" the last " @" is
    // at 5, so one character is taken from position 4. Searching from the end keeps an address
    // that contains " @" whole.
    for (const auto& l : testsupport::traced(lines, {"url"})) out.push_back(l.substr(4, l.rfind(" @") - 4));
    return out;
  }
  bool logged(const std::string& prefix) const {
    // Matching the beginning is enough, so callers can leave out the time at the end of the line.
    for (const auto& l : testsupport::traced(lines, {"log"}))
      if (l.starts_with("log " + prefix)) return true;
    return false;
  }

  // Declared before `rt`, so this list and `opened` exist before the runtime and are destroyed
  // after it; the trace sink and the launcher write to them.
  Strings lines;
  // Addresses that reached the launcher; those asked for but refused appear in `urls()` alone.
  Strings opened;
  rt::Runtime rt;
  // Not owned: valid as long as the Http service keeps the backend.
  rt::FakeHttpBackend* fake = nullptr;
  std::shared_ptr<rt::Sprite> main;
};
