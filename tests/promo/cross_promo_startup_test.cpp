// The overlay in the running app: added on the main clip's second frame
// under the app-info layer, shown by the intro's frame and hidden at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/clips/flow/game_root.h"
#include "game/controller/external_res_manager.h"
#include "game/game_classes.h"
#include "game/main_app.h"
#include "game/ui/cross_promo.h"
#include "runtime/assets/library_loader.h"
#include "runtime/core/runtime.h"

namespace {

struct PromoStartupTest : ::testing::Test {
  // The classes are bound and the library is loaded before the app is created from its symbol. The
  // overlay is there once the scripts are flushed: the test looks for it before it runs a frame.
  PromoStartupTest() {
    game::bindGameClasses(rt.library());
    rt::loadLibraryFolder(rt.library(), std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "assets/library");
    app = rt.library().createAs<game::MainApp>("MainApp");
    rt.setRoot(app);
    rt.flushScripts();
  }
  // Tests the condition before each frame and once more after the last, so a condition that holds
  // already costs no frame and one met by the last allowed frame still counts.
  bool framesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      rt.runFrames(1);
    }
    return done();
  }
  // Declared before `app`, so it is destroyed after it.
  rt::Runtime rt;
  std::shared_ptr<game::MainApp> app;
};

TEST_F(PromoStartupTest, TheOverlayLiesUnderTheAppInfoLayerAndFollowsTheIntro) {
  auto promo = game::CrossPromo::existing(rt);
  ASSERT_TRUE(promo);
  ASSERT_EQ(promo->parent(), app.get());
  // The overlay must lie directly under the content layer, at the very next index, but only
  // somewhere above the game.
  const int at = app->getChildIndex(promo.get());
  EXPECT_EQ(app->getChildAt(at + 1), game::ExternalResManager::getInstance().contentLayer());
  EXPECT_GT(at, app->getChildIndex(app->game().get()));
  EXPECT_FALSE(promo->visible());
  EXPECT_DOUBLE_EQ(promo->videoButton()->x(), 1690) << "anchored on the fitted screen";

  auto root = app->game();
  ASSERT_TRUE(framesUntil([&] { return root->currentLabel() == "start"; }));
  EXPECT_TRUE(promo->visible());
  auto intro = root->child<rt::MovieClip>("intro");
  ASSERT_TRUE(intro);
  ASSERT_TRUE(framesUntil([&] { return intro->currentFrame() == 214; }));
  EXPECT_TRUE(promo->visible());
  const rt::Point p = intro->getChildByName("bt")->stageBounds().center();
  rt.press(p);
  rt.release(p);
  // From 214 to 317 is 103 frames, so the limit of 200 leaves room for the press to take effect.
  ASSERT_TRUE(framesUntil([&] { return intro->currentFrame() == 317; }, 200));
  EXPECT_FALSE(promo->visible());
}

}  // namespace
