/*
 * Follows the stage puzzle from its hidden first frame through four boards to the closing
 * animation, on a simulated clock. `playFirstThree` brings a test to the moment board 4 appears;
 * from there the tests step through the camera moves, the door, the picture and the fade. The
 * later stages are tied together by "over" events, so `whenFirst` records their times and the
 * checks compare those with the camera calls and `doneAt`.
 */
#include "ocean_fixture.h"

namespace ocean_test {
namespace {

// No `settle` in the set-up: a test begins at the moment the puzzle starts, which the 99 and 100
// ms checks rely on.
struct StageTest : OceanTest {
  void SetUp() override {
    puzzle = start<game::OceanStagePuzzle>("stageLayer", "e_tai");
    door = puzzle->child<rt::MovieClip>("openMc");
    tu = puzzle->child<rt::MovieClip>("tu");
    tu5 = puzzle->child<rt::MovieClip>("tu5");
    mv = puzzle->child<rt::MovieClip>("mv");
    // Read before the picture is moved aside, as the place it must slide back to.
    tu5X = tu5->x();
  }
  bool shown(const std::string& n) const { return puzzle->getChildByName(n)->visible(); }
  // Boards 1 to 3, each played and checked; ends as board 4 is shown.
  void playFirstThree() {
    // Board 1 is shown 100 ms after the start and cannot be played earlier.
    rt.advanceBy(100);
    for (int b = 1; b <= 3; ++b) {
      settle();
      hand.playKinds(*puzzle->board(b));
      // A failed ASSERT leaves this helper, not the test that called it.
      ASSERT_EQ(puzzle->count(), puzzle->total());
      // The next board comes 1000 ms after the last pair, so the third pass ends just as board 4
      // appears.
      rt.advanceBy(1000);
    }
  }
  std::shared_ptr<rt::DisplayObjectContainer> layerOf(int box, const char* name) const {
    return puzzle->board(box)->child<rt::DisplayObjectContainer>(name);
  }
  // `at` becomes the time of the first `type` on `on`, and `also` runs then.
  void whenFirst(rt::EventDispatcher& on, const std::string& type, std::int64_t& at, std::function<void()> also = {}) {
    // The address of `at` is the listener's key, so `at` must outlive the listener and start out
    // negative. `also` is copied, but whatever it captures by reference has to live as long.
    on.addEventListener(type, rt::ListenerKey::of(&at, 0), [this, &at, also](rt::Event&) {
      if (at >= 0) return;
      // Set before `also` runs, so a listener added in there can compare its own time with this
      // one.
      at = rt.now();
      if (also) also();
    });
  }

  std::shared_ptr<game::OceanStagePuzzle> puzzle;
  std::shared_ptr<rt::MovieClip> door, tu, tu5, mv;
  double tu5X = 0;
};

TEST_F(StageTest, FrameOneHidesTheStageAndWorkHidesTheRabbitAndPlaysTu) {
  for (const char* n : {"tu5", "box1", "box2", "box3", "box4", "dmc", "qq1", "qq2", "menbg", "openMc", "mv"})
    EXPECT_FALSE(shown(n)) << n;
  EXPECT_EQ(mv->scaleX(), 0);
  EXPECT_FALSE(mv->child<rt::MovieClip>("mov")->visible());
  EXPECT_FALSE(door->isPlaying());
  EXPECT_FALSE(rabbit->visible());
  EXPECT_TRUE(tu->visible());
  EXPECT_TRUE(tu->isPlaying());
  // One millisecond short of the 100 ms delay, then exactly on it.
  rt.advanceBy(99);
  EXPECT_FALSE(shown("box1"));
  rt.advanceBy(1);
  EXPECT_TRUE(shown("box1"));
}

TEST_F(StageTest, BoardFourWaitsForTheZoomAndTheFadingOutlinesBeforeItsPiecesCanBeTaken) {
  playFirstThree();
  const std::int64_t shownAt = rt.now();
  for (int b = 1; b <= 4; ++b) EXPECT_TRUE(puzzle->board(b)->visible()) << b;
  // The first camera call falls in the same millisecond as the board, while its pieces are still
  // hidden.
  EXPECT_EQ(world->calls, (Strings{"pullCameraByMc(box4,3) @" + std::to_string(shownAt)}));
  const auto pieces = layerOf(4, "boxa");
  EXPECT_FALSE(pieces->visible());
  settle();
  // A press on a hidden piece must not start a drag; the same press is repeated at the end, when
  // it must.
  hand.press(*pieces->getChildAt(0));
  EXPECT_FALSE(puzzle->dragging());
  hand.release();

  rt.advanceTo(shownAt + 2000);
  EXPECT_EQ(world->calls.back(), "moveCameraByMc(box4) @" + std::to_string(shownAt + 2000));
  EXPECT_TRUE(tu5->visible());
  // Seen at the very start of the slide: 500 to the left now, back in place by 4100 ms after the
  // board appeared.
  EXPECT_DOUBLE_EQ(tu5->x(), tu5X - 500);
  EXPECT_TRUE(shown("qq1") && shown("qq2") && shown("dmc"));
  EXPECT_EQ(puzzle->getChildByName("dmc")->alpha(), 0);
  // Of board 3's outlines the last two fade out. With n children those are n - 1 and n - 2, and n
  // - 3 must keep its full alpha.
  const auto outlines3 = layerOf(3, "boxb");
  const int n = outlines3->numChildren();
  // The pieces appear at 3000 ms exactly, 1000 ms after the second camera call.
  rt.advanceTo(shownAt + 2999);
  EXPECT_FALSE(pieces->visible());
  rt.advanceTo(shownAt + 3000);
  EXPECT_TRUE(pieces->visible());
  rt.advanceBy(100);
  EXPECT_EQ(outlines3->getChildAt(n - 1)->alpha(), 0);
  EXPECT_EQ(outlines3->getChildAt(n - 2)->alpha(), 0);
  EXPECT_EQ(outlines3->getChildAt(n - 3)->alpha(), 1);
  EXPECT_EQ(puzzle->getChildByName("dmc")->alpha(), 1);
  rt.advanceBy(1000);
  EXPECT_DOUBLE_EQ(tu5->x(), tu5X);
  hand.press(*pieces->getChildAt(0));
  EXPECT_TRUE(puzzle->dragging());
  hand.release();
}

TEST_F(StageTest, AfterBoardFourTheDoorThePictureAndTheFadeLeadToTheClosingAnimation) {
  playFirstThree();
  // Board 4's pieces stay hidden for this long, so playing it earlier would find nothing to drag.
  rt.advanceBy(3000);
  settle();
  hand.playKinds(*puzzle->board(4));
  rt.advanceBy(1000);
  EXPECT_FALSE(shown("box4"));
  EXPECT_TRUE(shown("box3")) << "the earlier boards stay until the fade";
  EXPECT_TRUE(shown("menbg"));
  EXPECT_TRUE(door->visible());
  EXPECT_TRUE(door->isPlaying());

  std::int64_t opened = -1, pictureOver = -1;
  int doorFrameAtPicture = 0;
  // The listeners are nested because the inner clip is looked up on the frame `tu5` shows once the
  // door has opened.
  whenFirst(*door, "over", opened, [&] {
    // A failure here leaves just the callback; `pictureOver` then stays -1 and the later ASSERT_GT
    // stops the test.
    ASSERT_EQ(tu5->currentFrame(), 2);
    // The last child is drawn above its siblings.
    EXPECT_EQ(puzzle->getChildAt(puzzle->numChildren() - 1), tu5) << "on top";
    whenFirst(*tu5->child<rt::MovieClip>("mov"), "over", pictureOver, [&] {
      // Read during the event, since the door moves on afterwards.
      doorFrameAtPicture = door->currentFrame();
      EXPECT_EQ(puzzle->getChildAt(puzzle->numChildren() - 1), door) << "on top";
    });
  });
  rt.advanceBy(60000);
  ASSERT_GT(opened, 0);
  ASSERT_GT(pictureOver, opened);
  EXPECT_EQ(doorFrameAtPicture, 20) << "the door waits for the picture";

  // Under the fade the stage is cleared and the camera goes back to 1.
  EXPECT_FALSE(tu->visible());
  for (const char* n : {"qq1", "qq2", "dmc", "box1", "box2", "box3", "box4", "openMc", "menbg", "tu5"})
    EXPECT_FALSE(shown(n)) << n;
  EXPECT_TRUE(mv->visible());
  EXPECT_EQ(mv->scaleX(), 1);
  // Two calls belong to board 4's entrance, so the closing adds those at index 2 and 3.
  ASSERT_EQ(world->calls.size(), 4u);
  EXPECT_TRUE(world->calls[2].starts_with("pullCameraByMc(box4,1) @"));
  EXPECT_TRUE(world->calls[3].starts_with("moveCameraByMc(mv) @"));
  // Reads the time after the "@": "moveCameraByMc(mv) @5200" gives 5200.
  const auto at = [](const std::string& call) { return std::stoll(call.substr(call.find('@') + 1)); };
  EXPECT_EQ(at(world->calls[3]) - at(world->calls[2]), 2000);
  const auto mov = mv->child<rt::MovieClip>("mov");
  EXPECT_TRUE(mov->visible());
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_FALSE(mov->isPlaying());
  EXPECT_FALSE(rabbit->visible());
  // The label changes although the rabbit stays hidden.
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  EXPECT_EQ(logged("海洋舞台"), 1);
}

TEST_F(StageTest, TheFadeStartsAtTheDoorsSecondStopAndTheClosingAnimationASecondAfterTheCameraMoves) {
  playFirstThree();
  rt.advanceBy(3000);
  settle();
  hand.playKinds(*puzzle->board(4));
  rt.advanceBy(1000);
  std::int64_t opened = -1, closed = -1, darkOver = -1, movOver = -1;
  bool tuShownAtDark = true;
  // The door raises "over" twice. The second listener is added while the first event is being
  // handled, so the time check keeps that same event from counting as the second stop.
  whenFirst(*door, "over", opened, [&] {
    door->addEventListener("over", rt::ListenerKey::of(&closed, 0), [&](rt::Event&) {
      if (rt.now() > opened && closed < 0) closed = rt.now();
    });
  });
  const auto dark = game::DarkScene::getInstanse(rt.stage());
  // `tu` must already be hidden when the dark is complete; reading it after the run could not show
  // that.
  whenFirst(*dark, game::DarkEvent::DARK_OVER, darkOver, [&] { tuShownAtDark = tu->visible(); });
  const auto mov = mv->child<rt::MovieClip>("mov");
  whenFirst(*mov, "over", movOver);
  rt.advanceBy(60000);
  ASSERT_GT(closed, opened);
  ASSERT_GT(darkOver, closed);
  EXPECT_FALSE(tuShownAtDark);
  EXPECT_EQ(world->calls[2], "pullCameraByMc(box4,1) @" + std::to_string(darkOver));
  EXPECT_EQ(world->calls[3], "moveCameraByMc(mv) @" + std::to_string(darkOver + 2000));
  // 2000 ms until the second camera call and 1000 ms more until the animation starts, so its end
  // must lie beyond 3000.
  EXPECT_GT(movOver, darkOver + 3000);
  EXPECT_EQ(doneAt, (std::vector<std::int64_t>{movOver}));
}

}  // namespace
}  // namespace ocean_test
