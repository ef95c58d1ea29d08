// The app-info configuration and the resource clip: the request, the
// retries, the checks on what arrives, the rotation and the page entries.
#include <regex>

#include "appinfo_fixture.h"

namespace {

using game::ExternalResManager;

struct ExternalResManagerTest : AppInfoTest {
  std::vector<std::string> ids(const game::CrossPromoEntries& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e->id);
    return out;
  }
};

TEST_F(ExternalResManagerTest, InitPutsItsLayerOnTopAndAsksForNothingBeforeTheSiteAnswers) {
  // A child is already there, so index 1 proves that the layer goes on top of what main holds.
  main->addChild(rt.make<rt::Sprite>());
  init();
  ASSERT_EQ(main->numChildren(), 2);
  EXPECT_EQ(main->getChildAt(1), manager().contentLayer());
  EXPECT_EQ(manager().contentLayer()->getChildAt(0), monitor());
  EXPECT_FALSE(monitor()->visible());
  EXPECT_EQ(manager().loadStep(), 1);
  // The configuration waits for the site: neither a failed probe nor the 30000 ms after it may
  // lead to a request. The later answer has an empty body, as it is the answer itself that counts
  // as reached.
  siteUnreachable();
  rt.advanceBy(30000);
  EXPECT_TRUE(serviceRequests().empty());
  fake->answer(kSite, "");
  deliver();
  ASSERT_EQ(serviceRequests().size(), 1u);
  // The dots and the question mark are escaped, and regex_match needs the whole address to fit.
  // The cache value may be 0 or a fraction such as 0.53, since it differs from one request to the
  // next.
  EXPECT_TRUE(std::regex_match(
      serviceRequests()[0],
      std::regex(std::string(kService) +
                 R"(\?version=2&orien=landscape&app_id=com\.shapewalk\.game&platform=huawei&_cache=0(\.\d+)?)")))
      << serviceRequests()[0];
}

TEST_F(ExternalResManagerTest, TheRuntimesPrefixIsStrippedFromTheIdWhereItStands) {
  struct Case {
    const char *id, *prefix, *expected;
  };
  // The prefix goes only from the very start: the first id loses "air.", the second has none to
  // lose, and in com.air.game the same four characters stand at index 4 and stay.
  for (const Case& c :
       {Case{"air.com.shapewalk.game", "air.", "com.shapewalk.game"},
        Case{"com.shapewalk.game", "air.", "com.shapewalk.game"}, Case{"com.air.game", "air.", "com.air.game"}}) {
    rt::Runtime run;
    game::GameData::init(run.stage());
    game::bindShell(run.library());
    rt::loadLibraryText(run.library(), readSourceFile("assets/library/network_monitor.json"), "network_monitor.json");
    run.get<rt::Package>().set({.applicationId = c.id, .aspectRatio = "portrait", .idPrefix = c.prefix});
    auto holder = run.make<rt::Sprite>();
    run.stage().addChild(holder);
    run.call([&] { game::ExternalResManager::getInstance().init(holder); });
    EXPECT_EQ(game::ExternalResManager::getInstance().curAppId(), c.expected);
    // The address is kept with #CACHE# still in it. The number goes in when a request is sent,
    // which lets each retry carry another one.
    EXPECT_NE(game::ExternalResManager::getInstance().requestAddress().find(
                  std::string("orien=portrait&app_id=") + c.expected + "&platform=huawei&_cache=#CACHE#"),
              std::string::npos);
  }
  // The stages given to GameData in the loop went away with their Runtimes, so it is pointed at
  // the fixture's stage again before anything else uses it.
  game::GameData::init(rt.stage());
}

TEST_F(ExternalResManagerTest, FailedRequestsGoAgainTenSecondsLaterEachWithItsOwnCache) {
  init();
  siteReachable();
  for (int i = 0; i < 3; ++i) {
    fake->fail(kService, "timed out");
    deliver();
    rt.advanceBy(ExternalResManager::kRetryMs - 1);
    // With i = 0 the first request has failed and 9999 ms have gone by, so the count is still 1;
    // the next millisecond sends the second. Three rounds make four requests.
    EXPECT_EQ(serviceRequests().size(), static_cast<std::size_t>(i + 1)) << "not before 10000 ms";
    rt.advanceBy(1);
  }
  const auto sent = serviceRequests();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), 4u) << "a fresh #CACHE# every time";
  EXPECT_TRUE(loggedStarting("[ExternalResManager] the configuration did not arrive (timed out)"));
  EXPECT_EQ(manager().loadStep(), 1);
}

TEST_F(ExternalResManagerTest, TheConfigurationLinksItsThumbsAndTheResourceClipGivesThemTheirPictures) {
  int readyCalls = 0;
  manager().setResourcesReadyHook([&] { ++readyCalls; });
  // Shown by hand, because otherwise the later check that the ready clip hides the monitor would
  // hold from the start.
  monitor()->show();
  toConfig(configWith(3));
  EXPECT_EQ(manager().loadStep(), 2);
  EXPECT_EQ(manager().config()["thumbs"][0]["link"], "https://store.example/app/a0") << "its own link is overwritten";
  ASSERT_EQ(fake->open(kRes).size(), 1u);
  fake->progress(kRes, 512, 1024);
  deliver();
  EXPECT_EQ(monitor()->progressText("progressTxt")->text(), "50%");
  EXPECT_FALSE(manager().isResReady());
  fake->answer(kRes, readSourceFile("tests/fixtures/appinfo/resources.json"));
  deliver();
  ASSERT_TRUE(manager().isResReady()) << testing::PrintToString(logged());
  EXPECT_FALSE(monitor()->visible());
  EXPECT_EQ(readyCalls, 1);
  const auto entries = manager().getCrossPromoConfig(3);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->view, manager().resourceClip()->getChildByName("cp_sea"));
  EXPECT_EQ(entries[1]->view, manager().resourceClip()->getChildByName("cp_farm"));
  EXPECT_EQ(entries[2]->link, "https://store.example/app/a2");
  rt.advanceBy(60000);
  // The three are the site probe, the configuration and the clip; 60000 ms would leave room for
  // six retries.
  EXPECT_EQ(fake->transfers().size(), 3u) << "nothing is fetched twice";
}

TEST_F(ExternalResManagerTest, AResourceDocumentThatDoesNotValidateIsRetriedLikeAFailure) {
  toConfig(configWith(2));
  // Each document is paired with a text that its log line must hold: the cause or, for "not json",
  // the address. 1e400 and 3E333 are well-formed JSON numbers, but they exceed a double, whose
  // largest value is near 1.8e308.
  const std::vector<std::pair<std::string, std::string>> bad{
      {"{\"symbols\": {\"Other\": {}}}", "no symbol \"ResourceClip\""},
      {"{\"symbols\": {\"ResourceClip\": {\"children\": [{\"symbol\": \"MainApp\"}]}}}", "MainApp"},
      {"{\"sounds\": {\"boom\": {\"length\": 10}}, \"symbols\": {\"ResourceClip\": {}}}", "sound \"boom\""},
      {"not json", kRes},
      {"{\"symbols\": {\"ResourceClip\": {\"frames\": 1e400}}}", "number overflow parsing '1e400' at key \"frames\""},
      {"3E333", "number overflow"},
  };
  for (const auto& [doc, named] : bad) {
    // Remembers where the log stood, so that only the lines caused by this document are counted.
    const std::size_t mark = lines.size();
    fake->answer(kRes, doc);
    deliver();
    EXPECT_FALSE(manager().isResReady());
    const auto log = logged(mark);
    ASSERT_EQ(log.size(), 1u) << doc;
    EXPECT_NE(log[0].find("not a valid resource document"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(named), std::string::npos) << log[0];
    rt.advanceBy(ExternalResManager::kRetryMs);
    ASSERT_EQ(fake->open(kRes).size(), 1u) << "asked for again 10000 ms later";
  }
  fake->answer(kRes, readSourceFile("tests/fixtures/appinfo/resources.json"));
  deliver();
  EXPECT_TRUE(manager().isResReady());
}

TEST_F(ExternalResManagerTest, ABrokenConfigurationEndsLoadingForTheRun) {
  struct Case {
    std::string text;
    std::string log;
  };
  // Unlike a failed request, an answer that arrives but cannot be used is final. The rows fail in
  // turn at parsing, at the link from a thumb to "info", and at the address of the clip. The last
  // row finds that address in one configWith(1) and replaces it in another, which works because
  // both calls give the same text.
  const std::vector<Case> cases{
      {"{not json", "parse error: "},
      {R"({"thumbs": [], "rate": 1e400})", "parse error: https://appinfo.shapewalk.example/appinfo/getinfo/"},
      {"3E333", "parse error: "},
      {R"({"thumbs": [{"id": "x", "view": "cp_sea"}], "info": {"y": {"link": "https://s.example/y"}}, "resURL": "https://cdn.shapewalk.example/cp/res.json"})",
       "[ExternalResManager] the configuration's \"thumbs\" entry 0 names \"x\", which \"info\" lacks"},
      {R"({"thumbs": [], "resURL": "https://cdn.shapewalk.example/cp/res.json"})",
       "[ExternalResManager] the configuration has no \"info\""},
      {configWith(1).replace(configWith(1).find(kRes), std::string(kRes).size(), "http://cdn.example/res.json"),
       "[ExternalResManager] the configuration's \"resURL\" is refused"},
  };
  for (const auto& c : cases) {
    rt::Runtime run;
    std::vector<std::string> seen;
    run.setTraceSink([&](const std::string& l) { seen.push_back(l); });
    game::GameData::init(run.stage());
    game::bindShell(run.library());
    rt::loadLibraryText(run.library(), readSourceFile("assets/library/network_monitor.json"), "network_monitor.json");
    auto backend = std::make_unique<rt::FakeHttpBackend>();
    auto* f = backend.get();
    // The Http object takes over the backend, so f stays behind as a plain pointer to steer it,
    // good as long as run lives. The backend has to be in place before init, which puts the
    // monitor on the stage and so starts the first probe.
    run.get<rt::Http>().useBackend(std::move(backend));
    auto holder = run.make<rt::Sprite>();
    run.stage().addChild(holder);
    auto& m = game::ExternalResManager::getInstance();
    run.call([&] { m.init(holder); });
    f->answer(kSite, "");
    run.advanceBy(rt::Http::kPollMs);
    f->answer(kService, c.text);
    run.advanceBy(rt::Http::kPollMs);
    // Five retry times pass, yet the probe and the one configuration request remain the only
    // transfers.
    run.advanceBy(5 * ExternalResManager::kRetryMs);
    EXPECT_EQ(f->transfers().size(), 2u) << c.text;
    EXPECT_TRUE(m.loadingEnded()) << c.text;
    EXPECT_FALSE(m.isResReady());
    const auto log = testsupport::traced(seen, {"log"});
    EXPECT_TRUE(
        std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with("log " + c.log); }))
        << c.text << "\n"
        << (log.empty() ? "" : log.back());
    m.showParentCenter();
    EXPECT_TRUE(game::NetworkMonitor::getInstance()->visible()) << "the pages' entries keep showing the monitor";
  }
  game::GameData::init(rt.stage());
}

TEST_F(ExternalResManagerTest, TheCrossPromotionEntriesRotate) {
  toConfig(configWith(7));
  using S = std::vector<std::string>;
  // Each call starts five entries further on, modulo seven: at 0, then at 5, then at 10 mod 7 = 3.
  // cpCount() counts the calls, not the entries handed out.
  EXPECT_EQ(ids(manager().getCrossPromoConfig()), (S{"a0", "a1", "a2", "a3", "a4"}));
  EXPECT_EQ(ids(manager().getCrossPromoConfig()), (S{"a5", "a6", "a0", "a1", "a2"}));
  EXPECT_EQ(ids(manager().getCrossPromoConfig()), (S{"a3", "a4", "a5", "a6", "a0"}));
  EXPECT_EQ(manager().cpCount(), 3);
}

TEST_F(ExternalResManagerTest, ThreeEntriesRepeatToFillFiveAndAreTheSameRecords) {
  toConfig(configWith(3));
  const auto entries = manager().getCrossPromoConfig();
  EXPECT_EQ(ids(entries), (std::vector<std::string>{"a0", "a1", "a2", "a0", "a1"}));
  // This compares pointers, not contents: a picture linked to the record is seen in both of its
  // places.
  EXPECT_EQ(entries[0], entries[3]);
}

TEST_F(ExternalResManagerTest, APageAskedForWhileLoadingOnlyShowsTheMonitorAndLaterGoesThroughTheGate) {
  std::vector<std::vector<std::string>> gateArgs;
  ExternalResManager::GateCallback passGate;
  std::vector<std::string> opened;
  // This gate only stores the callback, so the test decides when it is passed, by calling passGate
  // with the page's name. Each page request that reaches the gate replaces the stored callback.
  manager().setGateOpener([&](ExternalResManager::GateCallback cb, const std::vector<std::string>& args) {
    gateArgs.push_back(args);
    passGate = cb;
  });
  manager().setPageOpener(ExternalResManager::kParentCenter, [&] { opened.push_back("parents"); });
  manager().setPageOpener(ExternalResManager::kGameCenter, [&] { opened.push_back("more apps"); });
  init();
  manager().showMoreApps();
  EXPECT_EQ(manager().waitAction(), "gameCenter");
  EXPECT_TRUE(monitor()->visible());
  siteReachable();
  fake->answer(kService, configWith(2));
  deliver();
  fake->answer(kRes, readSourceFile("tests/fixtures/appinfo/resources.json"));
  deliver();
  EXPECT_FALSE(monitor()->visible());
  // The request made while loading is not replayed once the clip is ready. It showed the monitor
  // and set waitAction(), and the page has to be asked for again.
  EXPECT_TRUE(gateArgs.empty() && opened.empty()) << "nothing opens by itself";
  manager().showParentCenter();
  ASSERT_EQ(gateArgs, (std::vector<std::vector<std::string>>{{"parentCenter"}}));
  EXPECT_TRUE(opened.empty()) << "only a passed gate opens the page";
  passGate("parentCenter");
  manager().showMoreApps();
  passGate("gameCenter");
  EXPECT_EQ(opened, (std::vector<std::string>{"parents", "more apps"}));
  manager().clearWait();
  EXPECT_EQ(manager().waitAction(), "");
}

TEST_F(ExternalResManagerTest, WithoutAGateTheReadyPagesStayClosed) {
  toReady();
  // A page opener alone is not enough: without a gate opener the request ends in a log line.
  manager().setPageOpener(ExternalResManager::kParentCenter, [] { FAIL() << "opened without the gate"; });
  manager().showParentCenter();
  EXPECT_TRUE(loggedStarting("[ExternalResManager] no parental gate yet; the parentCenter page stays closed"));
}

}  // namespace
