// Presses on the tiles (pulse and the checked store link) and on the page
// buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "promo/promo_fixture.h"

namespace {

class PromoInputTest : public PromoTest {
 protected:
  // Puts the overlay on the main clip before the content comes, so that the delivery lays out its
  // tiles, then shows it, because it starts hidden and takes no taps while hidden. A test that
  // needs another screen size must call fitTo before this, since the tiles keep the scale they get
  // at arrival.
  std::shared_ptr<game::CrossPromo> readyAndShown(const std::string& config) {
    auto p = promoOnMain();
    toConfig(config);
    fake->answer(kRes, readSourceFile("tests/fixtures/appinfo/resources.json"));
    deliver();
    game::showCrossPromo(rt);
    return p;
  }
  // The largest scale the tile shows over the next 0.8 s, a frame at a
  // time; the pulse is over by then. The second leg takes over on the frame
  // the first ends, so the top shows only within a frame's step.
  double peakOfPulse(const rt::DisplayObject& tile) {
    // Starts from the scale at the call, so a top reached before the first frame counts too.
    double peak = tile.scaleX();
    // Twenty frames for 0.8 s make 40 ms a frame. They really run, so the caller finds the tile at
    // rest afterwards.
    for (int i = 0; i < 20; ++i) {
      rt.runFrames(1);
      peak = std::max(peak, tile.scaleX());
    }
    return peak;
  }
  std::vector<std::string> urlLines(std::size_t from = 0) const { return testsupport::traced(lines, {"url"}, from); }
};

TEST_F(PromoInputTest, ATapPulsesTheTileAndOpensItsStoreLink) {
  auto p = readyAndShown(configWith(3));
  auto tile = p->tiles().at(1);
  const std::int64_t t0 = rt.now();
  tapOn(*tile);
  EXPECT_EQ(urlLines(), (Strings{"url https://store.example/app/a1 @" + std::to_string(t0)}))
      << "the link opens at once, as the pulse starts";
  EXPECT_EQ(launched, (Strings{"https://store.example/app/a1"}));

  EXPECT_NEAR(peakOfPulse(*tile), 1.1, 0.005);
  EXPECT_DOUBLE_EQ(tile->scaleX(), 1);
  EXPECT_DOUBLE_EQ(tile->scaleY(), 1);
  // The pulse could pass through a scale of 1 on its way; this shows that it has ended.
  EXPECT_FALSE(rt.get<rt::Tweens>().isTweening(tile));
}

TEST_F(PromoInputTest, ASecondTapDuringThePulseStartsItAgainFromTheRestingScale) {
  // Comes before the tiles are made: 2400 / 1920 gives them a resting scale of 1.25, so a pulse
  // that fell back to 1 would be noticed.
  fitTo(2400, 1080);
  auto p = readyAndShown(configWith(3));
  auto tile = p->tiles().at(0);
  tapOn(*tile);
  rt.advanceBy(200);
  // Makes sure the first pulse is under way, or the second press would have nothing to interrupt.
  ASSERT_GT(tile->scaleX(), 1.25);
  tapOn(*tile);
  EXPECT_DOUBLE_EQ(tile->scaleX(), 1.25) << "back to initScale at the press";
  EXPECT_NEAR(peakOfPulse(*tile), 1.1 * 1.25, 0.005) << "a full pulse from the second press";
  EXPECT_DOUBLE_EQ(tile->scaleX(), 1.25);
  EXPECT_EQ(launched.size(), 2u) << "each press opens the link";
}

class PromoBadLinkTest : public PromoInputTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PromoBadLinkTest, ALinkThatFailsTheCheckIsNeverOpened) {
  rt::Record config = rt::Record::parse(configWith(1));
  config["info"]["a0"]["link"] = GetParam();
  auto tile = readyAndShown(config.dump())->tiles().at(0);
  // The tile keeps the link just as the config gives it; the check is made at the press.
  ASSERT_EQ(tile->link(), GetParam());
  tapOn(*tile);
  EXPECT_EQ(urlLines().size(), 1u);
  EXPECT_TRUE(loggedStarting("url refused ("));
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(rt.get<rt::Tweens>().isTweening(tile)) << "the tile still answers the press";
}

// Three of these have a scheme other than https. In the third value the text before the @ is user
// information, so the host is evil.example, and the fourth has a line break in its path.
INSTANTIATE_TEST_SUITE_P(Links, PromoBadLinkTest,
                         ::testing::Values("javascript:alert(1)", "file:///etc/passwd",
                                           "https://store.example@evil.example/", "https://store.example/a\n/x",
                                           "intent://open#Intent;end", ""));

TEST_F(PromoInputTest, ThePageButtonsCallTheManager) {
  auto p = promoOnMain();
  init();
  // Before the content: the network monitor, and the page remembered.
  p->parentButton()->dispatchEvent(rt::ev::kClick);
  EXPECT_EQ(manager().waitAction(), "parentCenter");
  EXPECT_TRUE(monitor()->visible());
  // Hidden by hand, so that the next visible() check can only be met by the second button's press.
  monitor()->hide();
  p->moreButton()->dispatchEvent(rt::ev::kClick);
  EXPECT_EQ(manager().waitAction(), "gameCenter");
  EXPECT_TRUE(monitor()->visible());

  // With the content: through the gate.
  std::vector<std::string> gate;
  // Notes the page asked for and leaves the callback alone, so nothing follows the gate here.
  manager().setGateOpener([&](game::ExternalResManager::GateCallback, const std::vector<std::string>& args) {
    gate.push_back(args.at(0));
  });
  siteReachable();
  fake->answer(kService, configWith(3));
  deliver();
  fake->answer(kRes, readSourceFile("tests/fixtures/appinfo/resources.json"));
  deliver();
  p->parentButton()->dispatchEvent(rt::ev::kClick);
  p->moreButton()->dispatchEvent(rt::ev::kClick);
  // Exactly two entries, in the order of the presses: the page remembered before the content came
  // adds no third when the content arrives.
  EXPECT_EQ(gate, (Strings{"parentCenter", "gameCenter"}));
  EXPECT_FALSE(p->parentButton()->visible()) << "nothing shows them";
  EXPECT_FALSE(p->moreButton()->visible());

  const std::size_t mark = lines.size();
  p->videoButton()->dispatchEvent(rt::ev::kClick);
  EXPECT_TRUE(logged(mark).empty()) << "the video button has no action";
}

TEST_F(PromoInputTest, HiddenButtonsAndAHiddenOverlayTakeNoTaps) {
  auto p = readyAndShown(configWith(3));
  game::hideCrossPromo(rt);
  tapOn(*p->tiles().at(0));
  EXPECT_TRUE(urlLines().empty());
  game::showCrossPromo(rt);
  p->parentButton()->setVisible(true);
  // The press lands where the shown button lay, so the button's visibility is what decides.
  const rt::Point at = p->parentButton()->stageBounds().center();
  p->parentButton()->setVisible(false);
  rt.press(at);
  rt.release(at);
  EXPECT_EQ(manager().waitAction(), "");
}

}  // namespace
