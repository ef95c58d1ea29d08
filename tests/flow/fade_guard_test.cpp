#include "flow_fixture.h"
#include "game/clips/flow/back_button.h"

namespace {

// Every switch of the flow; during each fade, taps land on every button's
// place on every frame, and none is taken.
struct FadeGuardTest : FlowTest {
  // Stage points of every button of every screen, from their design places.
  std::vector<rt::Point> buttonPlaces() {
    std::vector<rt::Point> out;
    for (rt::Point p : {rt::Point{1180, 640}, rt::Point{300, 600}, rt::Point{740, 600}, rt::Point{1180, 600},
                        rt::Point{1620, 600}, rt::Point{60, 60}, rt::Point{1850, 70}})
      out.push_back(root->localToGlobal(p));
    return out;
  }
  // Taps everywhere on each frame of the fade; returns the sounds it caused.
  Strings tapThroughFade() {
    EXPECT_TRUE(fading());
    const auto mark = sounds.size();
    const auto places = buttonPlaces();
    while (fading()) {
      for (const auto& p : places) tap(p);
      rt.runFrames(1);
    }
    Strings taken;
    for (const auto& line : playsSince(mark))
      if (line.starts_with("play games") || line.starts_with("play warn")) taken.push_back(line);
    return taken;
  }
};

TEST_F(FadeGuardTest, NoButtonIsTakenDuringAnyFade) {
  start();
  toStart();
  auto intro = screen("intro");
  ASSERT_GT(framesUntil([&] { return intro->currentFrame() == 214; }), 0);
  tapOn(*intro->getChildByName("bt"));
  ASSERT_GT(framesUntil([this] { return fading(); }), 0);
  EXPECT_EQ(tapThroughFade(), Strings{}) << "intro to menu";
  EXPECT_EQ(root->currentLabel(), "select");

  rt.advanceBy(2500);
  tapOn(*screen("menu")->getChildByName("bt1"));
  rt.advanceBy(1000);
  EXPECT_EQ(tapThroughFade(), Strings{}) << "menu to world";
  EXPECT_EQ(root->currentLabel(), "game1");

  tapOn(*root->backButton());
  EXPECT_EQ(tapThroughFade(), Strings{}) << "world to menu";
  EXPECT_EQ(root->currentLabel(), "select");

  tapOn(*screen("menu")->getChildByName("btback"));
  EXPECT_EQ(tapThroughFade(), Strings{}) << "menu to intro";
  EXPECT_EQ(root->currentLabel(), "start");
}

}  // namespace
