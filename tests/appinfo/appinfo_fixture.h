// A run with the network overlay's library, a scripted HTTP backend, a
// package description and the fitting at 1920 x 1080; the stage holds a
// plain container that stands for the main clip.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/controller/external_res_manager.h"
#include "game/controller/screen_solution.h"
#include "game/bindings/shell_binding.h"
#include "game/ui/network_monitor.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"
#include "runtime/net/fake_http_backend.h"
#include "runtime/net/http.h"
#include "runtime/net/reachability.h"
#include "runtime/platform/package_info.h"
#include "runtime/platform/settings.h"
#include "support/trace_lines.h"

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// only when the text is parsed.
inline std::string readSourceFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(SHAPEWALK_SOURCE_DIR) / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tests play the network by hand: they answer or fail an address on the fake backend and then let
// the clock run for one poll. The helpers toConfig and toReady take a test to later stages of the
// start-up.
class AppInfoTest : public ::testing::Test {
 protected:
  using Strings = std::vector<std::string>;
  static constexpr const char kSite[] = "https://www.shapewalk.example/";
  static constexpr const char kService[] = "https://appinfo.shapewalk.example/appinfo/getinfo/";
  static constexpr const char kRes[] = "https://cdn.shapewalk.example/cp/res.json";

  AppInfoTest() {
    // Installed first, so that whatever the rest of the set-up traces is captured too.
    rt.setTraceSink([this](const std::string& l) { lines.push_back(l); });
    game::GameData::init(rt.stage());
    // The classes are bound before the library text is loaded, and the library is validated only
    // when both are in.
    game::bindShell(rt.library());
    rt::loadLibraryText(rt.library(), readSourceFile("assets/library/network_monitor.json"), "network_monitor.json");
    rt::validateLibrary(rt.library());
    auto backend = std::make_unique<rt::FakeHttpBackend>();
    // Taken before the move; from then on the HTTP service owns the backend and fake only borrows
    // it.
    fake = backend.get();
    rt.get<rt::Http>().useBackend(std::move(backend));
    setPackage("com.shapewalk.game", "");
    auto& fit = game::ScreenSolution::getInstance();
    fit.init(1920, 1080);
    fit.update(1920, 1080);
    main = rt.make<rt::Sprite>();
    rt.stage().addChild(main);
  }

  void setPackage(const std::string& id, const std::string& prefix) {
    rt::PackageInfo info;
    info.applicationId = id;
    info.idPrefix = prefix;
    rt.get<rt::Package>().set(info);
  }

  game::ExternalResManager& manager() { return game::ExternalResManager::getInstance(); }
  std::shared_ptr<game::NetworkMonitor> monitor() { return game::NetworkMonitor::getInstance(); }
  void init() {
    // Runs inside the runtime's call, not directly from the test body.
    rt.call([this] { manager().init(main); });
  }
  // Lets the service deliver what the backend was told.
  void deliver() { rt.advanceBy(rt::Http::kPollMs); }
  void siteReachable() {
    fake->answer(kSite, "");
    deliver();
  }
  void siteUnreachable() {
    fake->fail(kSite, "no route to host");
    deliver();
  }
  // The configuration with n thumbs "a0".."a(n-1)", each in info.
  static std::string configWith(int n, const std::string& extra = "") {
    // The link in each thumb is "stale" while the one in info is a store address, so a test can
    // tell which of them was used. Views repeat after three: "a3" gets cp_sea again, like "a0".
    rt::Record config = {{"thumbs", rt::Record::array()}, {"info", rt::Record::object()}, {"resURL", kRes}};
    const char* views[] = {"cp_sea", "cp_farm", "cp_space"};
    for (int i = 0; i < n; ++i) {
      const std::string id = "a" + std::to_string(i);
      config["thumbs"].push_back({{"id", id}, {"view", views[i % 3]}, {"link", "stale"}});
      config["info"][id] = {{"link", "https://store.example/app/" + id}};
    }
    std::string text = config.dump();
    // extra is the bare text of further members. The closing brace is cut off and put back behind
    // it, so "x":1 turns {...} into {...,"x":1}.
    if (!extra.empty()) text = text.substr(0, text.size() - 1) + "," + extra + "}";
    return text;
  }
  void toConfig(const std::string& text) {
    init();
    // The site's answer is delivered before the service is given its text, following the order in
    // which the start-up asks.
    siteReachable();
    fake->answer(kService, text);
    deliver();
  }
  void toReady(int n = 3) {
    toConfig(configWith(n));
    // Continues from the configuration, whose resURL is this same address.
    fake->answer(kRes, readSourceFile("tests/fixtures/appinfo/resources.json"));
    deliver();
  }
  Strings logged(std::size_t from = 0) const { return testsupport::traced(lines, {"log"}, from); }
  bool loggedStarting(const std::string& prefix) const {
    // The prefix is given without the leading "log ", which is added here.
    for (const auto& l : testsupport::traced(lines, {"log"}))
      if (l.starts_with("log " + prefix)) return true;
    return false;
  }
  Strings serviceRequests() const {
    Strings out;
    // Compares only the start of the address, so requests that carry something after the service's
    // base are included.
    for (const auto& t : fake->transfers())
      if (t.address.starts_with(kService)) out.push_back(t.address);
    return out;
  }

  // Declared before rt and so destroyed after it: the trace sink writes into this list and may be
  // called for as long as the runtime exists.
  Strings lines;
  rt::Runtime rt;
  rt::FakeHttpBackend* fake = nullptr;
  // Declared after rt, so this reference is released before the runtime goes away.
  std::shared_ptr<rt::Sprite> main;
};
