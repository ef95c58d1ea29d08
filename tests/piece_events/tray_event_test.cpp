/*
 * Drives two tray puzzles, ConchEvent and GiftEvent, on a simulated stage. A piece dragged from
 * the tray `tbox` onto the outline `hmc` plays one segment of the reward clip `mv`, and the end of
 * that segment opens the next step. A test calls open() to place the event and hook its listeners,
 * then start(), and then alternates drops with steps of simulated time. The listeners record when
 * each reward ends and when "done" comes, so timing is checked against the runtime's own clock.
 */
#include <functional>

#include "event_fixture.h"
#include "game/clips/puzzles/tray_members.h"
#include "game/clips/worlds/cue_events.h"

namespace piece_events_test {
namespace {

using Strings = std::vector<std::string>;

// Step n's right piece is "a1", "b1", "c1"; the conch's wrong ones "a2"..
struct TrayTest : EventTest {
  // Has to run before the other helpers, which read the clips it stores. The listeners are added
  // here, ahead of start(), so that no reward end or "done" goes unrecorded.
  template <class T>
  void open(const std::string& className) {
    auto clip = place<T>(className);
    event = clip;
    tbox = event->child<rt::MovieClip>("tbox");
    hmc = event->child<rt::MovieClip>("hmc");
    mv = event->child<rt::MovieClip>("mv");
    event->addEventListener("done", rt::ListenerKey::of(this, 1), [this](rt::Event&) {
      doneAt.push_back(rt.now());
      note("done");
      // Sampled inside the listener because only the rabbit's state at the moment of "done"
      // matters; by the time a test looks, later code could have changed it.
      rabbitShownAtDone = rabbit->visible();
    });
    mv->addEventListener(game::cue_event::kOver, rt::ListenerKey::of(this, 2),
                         [this](rt::Event&) { overAt.push_back(rt.now()); });
  }
  rt::DisplayObjectPtr piece(const std::string& name) const { return tbox->getChildByName(name); }
  std::shared_ptr<rt::MovieClip> con() const { return hmc->child<rt::MovieClip>("con"); }
  // Advances in small steps until pred holds; false if it never does.
  bool runUntil(const std::function<bool()>& pred, int maxMs = 20000) {
    // The condition is tested before each 20 ms step, so one that already holds costs no time. The
    // default limit gives at most 1000 steps, and the final pred() catches a condition met on the
    // last of them.
    for (int t = 0; t < maxMs && !pred(); t += 20) rt.advanceBy(20);
    return pred();
  }
  // The right piece of the open step onto the outline, then its flight.
  void placeRight(const std::string& name) {
    hand.dropOn(*piece(name), *hmc);
    settle();
  }
  // Drops the step's right piece and waits for the reward's "over".
  void playStep(const std::string& right) {
    // Counted before the drop, so the end of an earlier reward cannot satisfy the wait, while one
    // that comes during settle() still does.
    const std::size_t overs = overAt.size();
    placeRight(right);
    ASSERT_TRUE(runUntil([&] { return overAt.size() > overs; })) << "no reward end after " << right;
  }

  std::shared_ptr<game::TrayChoiceEvent> event;
  std::shared_ptr<rt::MovieClip> tbox, hmc, mv;
  // Simulated times in milliseconds. The sizes double as counters: overAt[2] is the end of the
  // third step's reward.
  std::vector<std::int64_t> doneAt, overAt;
  bool rabbitShownAtDone = false;
};

TEST_F(TrayTest, ConchRunsThreeStepsWithTheOutlineTheRewardSegmentsAndTheRabbitsPoses) {
  open<game::ConchEvent>("ConchEvent");
  EXPECT_FALSE(tbox->visible());
  EXPECT_FALSE(hmc->visible());
  EXPECT_TRUE(mv->visible());
  EXPECT_EQ(mv->currentFrame(), 1);
  settle();
  EXPECT_EQ(mv->currentFrame(), 1) << "the holder stops the reward on its frame 1";

  // The first step's pieces stand at scale 1, whatever they were placed at.
  piece("a2")->setScale(0.4);
  start(event);
  EXPECT_TRUE(tbox->visible());
  EXPECT_EQ(tbox->currentFrame(), 1);
  EXPECT_EQ(piece("a2")->scaleX(), 1);
  EXPECT_EQ(piece("a2")->scaleY(), 1);
  EXPECT_TRUE(hmc->visible());
  EXPECT_EQ(hmc->currentFrame(), 1);
  EXPECT_EQ(con()->currentFrame(), 1);

  // Marks the current end of the log, so that the played() checks below see only the sounds of
  // this drop.
  const std::size_t from = lines.size();
  const auto a1 = piece("a1");
  const rt::Point home{a1->x(), a1->y()};
  hand.dropOn(*a1, *hmc);
  // These three hold before any time passes: the drop itself sets the flag, fills the outline and
  // plays the sound.
  EXPECT_TRUE(event->iswing());
  EXPECT_EQ(con()->currentFrame(), game::TrayChoiceEvent::kConFilledFrame);
  EXPECT_EQ(played("games", from), Strings{"done1"});
  // 350 ms is just past the 0.3 s mark of the colour. The next 250 ms bring the total to 600 ms,
  // when the piece is back home and the reward is already running.
  rt.advanceBy(350);
  EXPECT_EQ(played("man", from), Strings{"red"}) << "the colour 0.3 s after the drop";
  rt.advanceBy(250);
  EXPECT_EQ(a1->x(), home.x);
  EXPECT_EQ(a1->y(), home.y);
  EXPECT_EQ(a1->alpha(), 1);
  EXPECT_TRUE(a1->visible());
  EXPECT_FALSE(hmc->visible());
  EXPECT_TRUE(mv->isPlaying());
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  settle();
  EXPECT_EQ(piece("a2")->scaleX(), 0) << "the tray's pieces shrink away";
  ASSERT_TRUE(runUntil([&] { return overAt.size() == 1; }));
  // The three segments end on frames 180, 350 and 450, one per step.
  EXPECT_EQ(mv->currentFrame(), 180);

  // Step 2 opens on the reward's end: the new pieces pop in from 0.
  EXPECT_EQ(event->step(), 2);
  EXPECT_FALSE(event->iswing());
  EXPECT_EQ(tbox->currentFrame(), 2);
  EXPECT_EQ(piece("b2")->scaleX(), 0);
  EXPECT_TRUE(hmc->visible());
  EXPECT_EQ(hmc->currentFrame(), 2);
  EXPECT_EQ(con()->currentFrame(), 1) << "each step's outline starts empty";
  EXPECT_EQ(rabbit->currentLabel(), "hold3");
  EXPECT_EQ(rabbit->getChildAt(0)->scaleX(), 1);
  settle();
  EXPECT_EQ(piece("b2")->scaleX(), 1);

  placeRight("b1");
  EXPECT_EQ(rabbit->currentLabel(), "happy3");
  ASSERT_TRUE(runUntil([&] { return overAt.size() == 2; }));
  EXPECT_EQ(mv->currentFrame(), 350);
  EXPECT_EQ(event->step(), 3);
  settle();
  placeRight("c1");
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  ASSERT_TRUE(runUntil([&] { return overAt.size() == 3; }));
  EXPECT_EQ(mv->currentFrame(), 450);
  EXPECT_FALSE(tbox->visible());
  EXPECT_TRUE(doneAt.empty());
  // Measured from the recorded end, not from now: runUntil() moves in 20 ms steps, so if the
  // reward ended 5 ms into a step the clock is already 15 ms past it. Stopping 1 ms short and then
  // adding 1 pins the delay exactly.
  rt.advanceTo(overAt[2] + game::ConchEvent::kDoneDelayMs - 1);
  EXPECT_TRUE(doneAt.empty());
  rt.advanceBy(1);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_EQ(doneAt[0] - overAt[2], game::ConchEvent::kDoneDelayMs);
  EXPECT_EQ(ordered(), (Strings{"note done", "analytics 海洋海螺"}));
  EXPECT_EQ(played("warn"), (Strings{"sm8", "sm9", "sm10"})) << "one reward sound per segment";
}

TEST_F(TrayTest, AWrongPieceTurnsOverTheOutlineThenFliesHomeSilentlyAndTurnsAgainNextDrag) {
  open<game::ConchEvent>("ConchEvent");
  start(event);
  const auto a2 = piece("a2");
  const double rotation = a2->rotation();
  const rt::Point home{a2->x(), a2->y()};
  // With a rotation of 0 the check over the outline would pass without the piece turning at all.
  ASSERT_NE(rotation, 0);
  const std::size_t from = lines.size();

  // The second round shows that flying home puts the piece back in a state from which it can turn
  // again.
  for (int drag = 0; drag < 2; ++drag) {
    rt.press(centreOf(*a2));
    // The piece is held over the outline while settle() lets the turn finish. It is then released
    // where the pointer stands, so the release adds no movement.
    hand.carryTo(*a2, centreOf(*hmc));
    settle();
    EXPECT_NEAR(a2->rotation(), 0, 1e-9) << "drag " << drag;
    rt.release(rt.stage().pointer());
    settle();
    EXPECT_EQ(a2->x(), home.x);
    EXPECT_EQ(a2->y(), home.y);
    EXPECT_EQ(a2->rotation(), rotation) << "drag " << drag;
  }
  // A wrong drop leaves the step open: outline still empty, flag down and no sound from either
  // group.
  EXPECT_EQ(con()->currentFrame(), 1);
  EXPECT_FALSE(event->iswing());
  EXPECT_TRUE(played("games", from).empty());
  EXPECT_TRUE(played("man", from).empty());

  // The right piece dropped away from the outline flies home as well.
  const auto a1 = piece("a1");
  const rt::Point rightHome{a1->x(), a1->y()};
  rt.press(centreOf(*a1));
  rt.move({rt.stage().pointer().x, rt.stage().pointer().y - 20});
  rt.release(rt.stage().pointer());
  settle();
  EXPECT_EQ(a1->x(), rightHome.x);
  EXPECT_EQ(a1->y(), rightHome.y);
  EXPECT_EQ(event->step(), 1);
}

TEST_F(TrayTest, APressLiftsThePieceByHalfItsHeightAndIsIgnoredFromTheRightDropToTheNextStep) {
  open<game::ConchEvent>("ConchEvent");
  start(event);
  const auto a3 = piece("a3");
  rt.press(centreOf(*a3));
  // The piece's origin ends up half its height above the pointer. For example, a piece 80 high
  // pressed at y 300 has its origin at 260.
  EXPECT_NEAR(rt.stage().pointer().y - originOf(*a3).y, a3->height() / 2, 1e-9);
  rt.release(rt.stage().pointer());
  settle();

  hand.dropOn(*piece("a1"), *hmc);
  // Taken after the right drop, so any difference later would come from the press on a3 and not
  // from the earlier drag.
  const rt::Point before = originOf(*a3);
  rt.press(centreOf(*a3));
  rt.move({100, 100});
  rt.release({100, 100});
  EXPECT_EQ(originOf(*a3).x, before.x) << "the right piece is flying";
  settle();
  rt.press(centreOf(*a3));
  rt.move({100, 100});
  // The tray still names a1 as the dragged piece, which shows that the press on a3 was not taken
  // up.
  EXPECT_EQ(event->dragged(), piece("a1")) << "the reward is playing";
  rt.release({100, 100});
}

TEST_F(TrayTest, GiftHidesItsBoxAndRewardBetweenStepsEmptiesTheTrayAndEndsOnTheNextRoadPoint) {
  open<game::GiftEvent>("GiftEvent");
  const auto he = event->getChildByName("he");
  // Unlike the conch, whose reward clip is visible from the start, the gift shows its clip only
  // while a reward runs.
  EXPECT_FALSE(mv->visible());
  start(event);
  EXPECT_FALSE(mv->visible());
  EXPECT_TRUE(he->visible());

  // The pressed piece is raised to the top of the tray.
  const auto a1 = piece("a1");
  // The raise can be seen only if the piece does not start on top.
  ASSERT_NE(tbox->getChildIndex(a1.get()), tbox->numChildren() - 1);
  rt.press(centreOf(*a1));
  EXPECT_EQ(tbox->getChildIndex(a1.get()), tbox->numChildren() - 1);
  hand.carryTo(*a1, centreOf(*hmc));
  rt.release(rt.stage().pointer());
  settle();
  EXPECT_FALSE(a1->visible()) << "the placed gift piece stays hidden";
  EXPECT_FALSE(he->visible());
  EXPECT_TRUE(mv->visible());
  EXPECT_EQ(rabbit->currentLabel(), "happy2");
  // Something the tray holds besides its frame's pieces.
  const auto stray = rt.library().create("PieceRedCircle");
  tbox->addChild(stray);
  ASSERT_TRUE(runUntil([&] { return overAt.size() == 1; }));
  EXPECT_EQ(mv->currentFrame(), 75);
  EXPECT_EQ(stray->parent(), nullptr) << "the tray is emptied before its next frame";
  EXPECT_EQ(a1->parent(), nullptr);
  // What is left is the second frame's own three pieces; both the stray and the placed a1 are
  // gone.
  EXPECT_EQ(tbox->numChildren(), 3);
  EXPECT_TRUE(he->visible());
  EXPECT_TRUE(hmc->visible());
  EXPECT_FALSE(mv->visible());
  EXPECT_EQ(rabbit->currentLabel(), "hold1");
  settle();

  playStep("b1");
  EXPECT_EQ(mv->currentFrame(), 132);
  settle();
  placeRight("c1");
  EXPECT_FALSE(rabbit->visible()) << "the last reward draws the rabbit itself";
  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }));
  // Same timestamp as the last reward's end, where the conch waits kDoneDelayMs.
  EXPECT_EQ(doneAt[0], overAt[2]) << "done at once";
  // The rabbit hidden for the last reward has to be shown again before "done" is dispatched, not
  // after it.
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(world->nextPots, 1);
  EXPECT_FALSE(tbox->visible());
  EXPECT_TRUE(mv->visible());
  EXPECT_EQ(mv->currentFrame(), 244);
  // The order matters: the move to the next road point comes before "done", and the analytics
  // entry after both.
  EXPECT_EQ(ordered(), (Strings{"note directToNextPot", "note done", "analytics 完成游乐场-礼物"}));
}

}  // namespace
}  // namespace piece_events_test
