// The closing picture: its drop-in, shape buttons and exit to the menu.
#include "game/clips/worlds/end_picture.h"

#include <gtest/gtest.h>

#include "../runtime/fixture.h"
#include "game/clips/flow/game_root.h"
#include "game/cui/scenes/dark_scene.h"
#include "game/vo/game_data.h"
#include "runtime/time/tweens.h"

namespace {

using fixture::box;
using fixture::clip;
using fixture::drawn;
using fixture::placed;

// Builds a small symbol library around a root clip, steps time by hand and checks the closing
// picture through positions, visibility and the runtime's trace lines. The constructor registers
// sounds and symbols, binds the two game classes, moves the root to the frame that holds the world
// and keeps pointers to root and picture. Each test then calls showPicture, advances the clock and
// presses buttons at points converted to stage coordinates. Sounds and the ad request are seen
// only as trace text, which count() searches.
struct EndPictureTest : ::testing::Test {
  EndPictureTest() {
    runtime.setTraceSink([this](const std::string& l) { trace.push_back(l); });
    game::GameData::init(runtime.stage());
    runtime.get<rt::Tweens>();
    auto& lib = runtime.library();
    lib.addSound({"bgm1", 1000, ""});
    lib.addSound({"circle", 600, ""});
    lib.addSound({"star", 600, ""});
    lib.addSymbol(clip("Button", 1, {drawn("", box(-50, -50, 100, 100))}));
    lib.addSymbol(clip("Anim", 10, {drawn("", box(0, 0, 10, 10))}));
    // There is no bt2, so a picture shown with buttons = 3 meets a gap in the numbering. The 100
    // wide buttons stand 300 or more apart, so a press hits just one.
    lib.addSymbol(clip("Content", 2,
                       {placed("btc", "Button", 1, 2, 800, 0), placed("mm", "Anim", 1, 2), placed("bt1", "Button", 1, 2, -300, 0),
                        placed("bt3", "Button", 1, 2, 0, 0)}));
    lib.addSymbol(clip("Picture", 1, {drawn("bg", box(-960, -540, 1920, 1080)), placed("con", "Content", 1, 1)}));
    lib.addSymbol(clip("World", 1, {placed("picMc", "Picture", 1, 1, 960, 0)}));
    lib.addSymbol(clip("Root", 2, {placed("btback", "Button", 1, 2), placed("nowgame", "World", 2, 2)}, {{"select", 1}, {"game2", 2}}));
    lib.bind<game::GameRoot>("Root");
    lib.bind<game::EndPicture>("Picture");
    root = lib.createAs<game::GameRoot>("Root");
    runtime.stage().addChild(root);
    runtime.flushScripts();
    // The world is placed on frame 2 alone, so this jump must come before the child lookups below.
    root->gotoAndStop("game2");
    picture = root->child<rt::MovieClip>("nowgame")->child<game::EndPicture>("picMc");
    picture->child<rt::MovieClip>("con")->getChildByName("bt1")->setProp("shape", "circle");
    picture->child<rt::MovieClip>("con")->getChildByName("bt3")->setProp("shape", "star");
  }
  // Counts lines that contain the text, so a shorter text such as "sound play man" matches the
  // word of either shape.
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& l : trace) n += l.find(text) != std::string::npos;
    return n;
  }
  // Declared before runtime and so destroyed after it: the sink writes here for as long as the
  // runtime lives.
  std::vector<std::string> trace;
  rt::Runtime runtime;
  std::shared_ptr<game::GameRoot> root;
  std::shared_ptr<game::EndPicture> picture;
};

TEST_F(EndPictureTest, DropsInCentredAndThenPlaysItsAnimation) {
  // A stage 1440 high puts the middle at 720, which a fixed 540 would miss.
  runtime.resize(1920, 1440);
  picture->prepare(true);
  EXPECT_FALSE(picture->visible());
  auto con = picture->child<rt::MovieClip>("con");
  auto mm = con->child<rt::MovieClip>("mm");
  // Stopped by hand, so that finding it playing at the end proves the picture started it.
  mm->stop();
  picture->showPicture({.buttons = 9});
  EXPECT_TRUE(picture->visible());
  EXPECT_DOUBLE_EQ(picture->y(), 720) << "the world-clip y of the stage's middle";
  EXPECT_DOUBLE_EQ(con->y(), -1200);
  EXPECT_FALSE(root->getChildByName("btback")->visible());
  runtime.advanceBy(500);
  EXPECT_DOUBLE_EQ(picture->getChildByName("bg")->alpha(), 1);
  EXPECT_DOUBLE_EQ(con->y(), -1200) << "the content waits half a second";
  EXPECT_FALSE(mm->isPlaying());
  runtime.advanceBy(542);
  EXPECT_DOUBLE_EQ(con->y(), 0);
  EXPECT_TRUE(mm->isPlaying());
}

TEST_F(EndPictureTest, ShapeButtonsPulseAndSayTheirShapeAndMissingNumbersAreSkipped) {
  picture->showPicture({.buttons = 3});
  runtime.advanceBy(1100);
  auto con = picture->child<rt::MovieClip>("con");
  const rt::Point bt1 = con->getChildByName("bt1")->localToGlobal({0, 0});
  const rt::Point bt3 = con->getChildByName("bt3")->localToGlobal({0, 0});
  runtime.press(bt1);
  runtime.release(bt1);
  EXPECT_DOUBLE_EQ(con->getChildByName("bt1")->scaleX(), 0.9);
  // No time passes after the first press, so the 600 ms circle sound is still running and has to
  // be cut off.
  runtime.press(bt3);
  runtime.release(bt3);
  EXPECT_EQ(count("sound play man circle"), 1);
  EXPECT_EQ(count("sound stop man circle"), 1) << "the last press's word is the one heard";
  EXPECT_EQ(count("sound play man star"), 1);
  runtime.advanceBy(600);
  EXPECT_DOUBLE_EQ(con->getChildByName("bt1")->scaleX(), 1);
}

TEST_F(EndPictureTest, TheExitFadesToTheMenuWithTheMenuMusicEvenWhileDropping) {
  bool exited = false;
  picture->showPicture({.buttons = 3, .onExit = [&] { exited = true; }, .interstitialOnExit = true});
  auto con = picture->child<rt::MovieClip>("con");
  const int musicBefore = count("sound play bg bgm1");
  // Past the half-second wait but before the drop ends at about one second.
  runtime.advanceBy(700);  // still dropping in
  ASSERT_LT(con->y(), 0);
  const rt::Point btc = con->getChildByName("btc")->localToGlobal({0, 0});
  runtime.press(btc);
  runtime.release(btc);
  // The callback and the ad request come with the click itself; the menu and its music are checked
  // after the fade.
  EXPECT_TRUE(exited);
  EXPECT_EQ(count("interstitial requested"), 1);
  const rt::Point bt1 = con->getChildByName("bt1")->localToGlobal({0, 0});
  runtime.advanceBy(2000);
  EXPECT_EQ(root->currentLabel(), "select");
  EXPECT_EQ(count("sound play bg bgm1"), musicBefore + 1);
  runtime.press(bt1);
  runtime.release(bt1);
  EXPECT_EQ(count("sound play man"), 0) << "the handlers are gone";
}

}  // namespace
