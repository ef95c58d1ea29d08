/*
 * Runs three slot events, in which pieces from sbox are dragged into slots in mbox, and checks the
 * drop, the count and the closing. open() places the clip and listens for done, start() begins it,
 * and hand.dropOn() delivers a piece. kcount() rises when a piece's fade or flight has ended, not
 * at the drop, and the last piece sets off the closing. Anemone and castle report done when
 * doneMov is over, the mushroom on a timer. Checks therefore sit just before and just after these
 * moments on the simulated clock.
 */
#include "event_fixture.h"
#include "game/clips/puzzles/slot_members.h"
#include "game/clips/worlds/cue_events.h"

namespace piece_events_test {
namespace {

using Strings = std::vector<std::string>;

// Holds any of the clips through their base SlotFillEvent. A test must call open() first: until
// then event, sbox, mbox and doneMov are null, and the helpers below dereference them.
struct SlotTest : EventTest {
  // Listens for done before the clip is started, so no early report is missed. The note it writes
  // to the log lets ordered() show whether done came before or after the analytics name.
  template <class T>
  std::shared_ptr<T> open(const std::string& className) {
    auto clip = place<T>(className);
    event = clip;
    sbox = event->template child<rt::DisplayObjectContainer>("sbox");
    mbox = event->template child<rt::DisplayObjectContainer>("mbox");
    doneMov = event->template child<rt::MovieClip>("doneMov");
    event->addEventListener("done", rt::ListenerKey::of(this, 1), [this](rt::Event&) {
      doneAt.push_back(rt.now());
      rabbitShownAtDone = rabbit->visible();
      note("done");
    });
    return clip;
  }
  rt::DisplayObjectPtr piece(const std::string& name) const { return sbox->getChildByName(name); }
  // Finds a slot by target and number: slot(2, 1) is kk1 inside m2, where piece p21 belongs.
  rt::DisplayObjectPtr slot(int target, int n) const {
    return mbox->child<rt::DisplayObjectContainer>("m" + std::to_string(target))->getChildByName("kk" + std::to_string(n));
  }
  rt::DisplayObjectPtr marker(int target) const {
    return mbox->child<rt::DisplayObjectContainer>("m" + std::to_string(target))->getChildByName("circle");
  }
  // Every piece into its own slot; the time of the last drop.
  std::int64_t placeAll() {
    // Loops over a copy, because a press can reorder the children of sbox: the castle moves the
    // pressed piece to the top, which would make a loop over the live list skip or repeat pieces.
    for (const auto& p : std::vector<rt::DisplayObjectPtr>(sbox->children())) {
      const auto s = event->slotFor(*p);
      // Records the failure and goes on, so one run names all pieces that lack a slot.
      if (!s) ADD_FAILURE() << p->name() << " has no slot";
      else hand.dropOn(*p, *s);
    }
    return rt.now();
  }

  std::shared_ptr<game::SlotFillEvent> event;
  std::shared_ptr<rt::DisplayObjectContainer> sbox, mbox;
  std::shared_ptr<rt::MovieClip> doneMov;
  std::vector<std::int64_t> doneAt;
  bool rabbitShownAtDone = false;
};

TEST_F(SlotTest, AnemonePiecesGoOnlyIntoTheirOwnSlotsEvenWhileTheSlotsAreHidden) {
  open<game::AnemoneSlotEvent>("AnemoneSlotEvent");
  EXPECT_FALSE(sbox->visible());
  EXPECT_FALSE(doneMov->visible());
  EXPECT_FALSE(doneMov->isPlaying());
  // Four targets with two slots each give the eight places for the eight pieces.
  for (int t = 1; t <= 4; ++t) {
    EXPECT_FALSE(marker(t)->visible());
    EXPECT_FALSE(slot(t, 1)->visible());
    EXPECT_FALSE(slot(t, 2)->visible());
  }
  start(event);
  EXPECT_TRUE(sbox->visible());
  EXPECT_TRUE(marker(4)->visible());
  settle();

  const auto p21 = piece("p21");
  // Confirms the pairing first; if p21 belonged elsewhere, the slots tried below would not be the
  // wrong ones.
  ASSERT_EQ(event->slotFor(*p21), slot(2, 1));
  const rt::Point home{p21->x(), p21->y()};
  // Marks the place in the log, so that the sound checks below see just what the drops on p21
  // cause.
  const std::size_t from = lines.size();
  // The other slot of its target, and a slot of another target: home again.
  for (const auto& wrong : {slot(2, 2), slot(1, 1)}) {
    hand.dropOn(*p21, *wrong);
    // Gives the piece time to travel home, after which its position must match exactly.
    settle();
    EXPECT_EQ(p21->x(), home.x);
    EXPECT_EQ(p21->y(), home.y);
    EXPECT_FALSE(wrong->visible());
  }
  EXPECT_TRUE(played("games", from).empty());

  hand.dropOn(*p21, *slot(2, 1));
  // Piece and slot have different parents, so their own x and y cannot be compared; originOf puts
  // both in one space.
  const rt::Point slotOrigin = originOf(*slot(2, 1));
  EXPECT_NEAR(originOf(*p21).x, slotOrigin.x, 1e-9) << "set on the slot's origin at once";
  EXPECT_NEAR(originOf(*p21).y, slotOrigin.y, 1e-9);
  EXPECT_TRUE(slot(2, 1)->visible());
  EXPECT_EQ(played("games", from), Strings{"done1"});
  rt.advanceBy(350);
  EXPECT_EQ(played("man", from), Strings{"blue"});
  // 350 + 600 = 950 ms after the drop the fade still runs and the count is 0; another 100 ms makes
  // 1050, past its end, and the count is 1.
  rt.advanceBy(600);
  EXPECT_EQ(event->kcount(), 0) << "counted when its 1 s fade ends";
  rt.advanceBy(100);
  EXPECT_EQ(event->kcount(), 1);
  EXPECT_NEAR(p21->alpha(), 0, 1e-9);
  EXPECT_NEAR(p21->scaleX(), 1.5, 1e-9);

  // A placed piece takes no further press.
  const rt::Point placed = originOf(*p21);
  // The piece has faded out but still lies on its slot. If it still took presses, this drag would
  // carry it to 100, 100 and change its origin.
  rt.press(centreOf(*p21));
  rt.move({100, 100});
  rt.release({100, 100});
  EXPECT_EQ(originOf(*p21).x, placed.x);
  EXPECT_EQ(originOf(*p21).y, placed.y);
}

TEST_F(SlotTest, AnemoneClosesAfterAllEightPiecesWithTheRabbitHiddenUntilDone) {
  open<game::AnemoneSlotEvent>("AnemoneSlotEvent");
  start(event);
  settle();
  const std::int64_t last = placeAll();
  // A count of 0 here also shows that the drops lie close together: a piece dropped 50 ms before
  // the last would have finished its fade at last + 950 and been counted.
  rt.advanceTo(last + 990);
  EXPECT_EQ(event->closings(), 0) << "each piece counts when its 1 s fade ends";
  EXPECT_EQ(event->kcount(), 0);
  rt.advanceTo(last + 1050);
  EXPECT_EQ(event->kcount(), 8);
  EXPECT_EQ(event->closings(), 1);
  EXPECT_FALSE(mbox->visible());
  EXPECT_TRUE(doneMov->visible());
  EXPECT_TRUE(doneMov->isPlaying());
  EXPECT_FALSE(rabbit->visible());
  EXPECT_TRUE(doneAt.empty());
  rt.advanceBy(15000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_TRUE(rabbitShownAtDone);
  EXPECT_EQ(doneMov->currentFrame(), doneMov->totalFrames()) << "done on doneMov's over";
  // Fixes the order as well as the content: done is reported first, then the name is logged.
  EXPECT_EQ(ordered(), (Strings{"note done", "analytics 海洋海葵"}));
}

// What sets the clips apart in how they offer pieces and pick them up; the suite below holds one
// row for each.
struct Member {
  std::string className;
  int pieces;
  // True when pieces start at scale 0 and reach 1 within settle(); false when they keep the scale
  // they were placed with.
  bool popsIn;
  // True when a press moves the piece to the top of sbox, index pieces - 1; false when it keeps
  // its index.
  bool raises;
  // Pixels added to half the piece's height to give the distance from the pointer up to its
  // origin: a piece 100 high with 20 extra sits 50 + 20 = 70 above the pointer.
  double extraLift;
};

class SlotMemberTest : public SlotTest, public ::testing::WithParamInterface<Member> {};

TEST_P(SlotMemberTest, PiecesAreOfferedLiftedAndRaisedAsTheMemberSays) {
  const Member m = GetParam();
  // open() needs the type at compile time, while className is known at run time. A new row needs
  // its own line here, or sbox stays null and the next assertion dereferences it.
  if (m.className == "CastleSlotEvent") open<game::CastleSlotEvent>(m.className);
  if (m.className == "AnemoneSlotEvent") open<game::AnemoneSlotEvent>(m.className);
  if (m.className == "MushroomSlotEvent") open<game::MushroomSlotEvent>(m.className);
  ASSERT_EQ(sbox->numChildren(), m.pieces);
  const auto first = sbox->getChildAt(0);
  const double placedScale = first->scaleX();
  start(event);
  EXPECT_EQ(first->scaleX(), m.popsIn ? 0 : placedScale);
  settle();
  EXPECT_EQ(first->scaleX(), m.popsIn ? 1 : placedScale);
  EXPECT_TRUE(first->visible());

  rt.press(centreOf(*first));
  EXPECT_NEAR(rt.stage().pointer().y - originOf(*first).y, first->height() / 2 + m.extraLift, 1e-9);
  EXPECT_EQ(sbox->getChildIndex(first.get()), m.raises ? m.pieces - 1 : 0);
  // The platform's drag keeps that offset.
  const rt::Point before = originOf(*first);
  rt.move({rt.stage().pointer().x + 30, rt.stage().pointer().y + 40});
  EXPECT_NEAR(originOf(*first).x, before.x + 30, 1e-9);
  EXPECT_NEAR(originOf(*first).y, before.y + 40, 1e-9);
  rt.release(rt.stage().pointer());
}

// className also becomes the test's name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Members, SlotMemberTest,
                         ::testing::Values(Member{"CastleSlotEvent", 6, true, true, 20},
                                           Member{"AnemoneSlotEvent", 8, true, false, 20},
                                           Member{"MushroomSlotEvent", 6, false, false, 0}),
                         [](const auto& param) { return param.param.className; });

TEST_F(SlotTest, CastleKeepsTheRabbitHappyThroughItsClosingAndEndsOnDoneMovsOver) {
  open<game::CastleSlotEvent>("CastleSlotEvent");
  start(event);
  settle();
  const std::int64_t last = placeAll();
  rt.advanceTo(last + 1050);
  EXPECT_EQ(event->closings(), 1);
  // Unlike the anemone, the castle keeps its slots and the rabbit in view while doneMov plays.
  EXPECT_TRUE(mbox->visible());
  EXPECT_TRUE(doneMov->isPlaying());
  EXPECT_TRUE(rabbit->visible());
  EXPECT_EQ(rabbit->currentLabel(), "happy3");
  rt.advanceBy(10000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_EQ(doneMov->currentFrame(), doneMov->totalFrames());
  EXPECT_EQ(ordered(), (Strings{"note done", "analytics 游乐场-城堡"}));
  EXPECT_EQ(played("warn"), Strings{"rose"});
}

TEST_F(SlotTest, MushroomFliesPiecesOntoTheirSlotsAndReportsDoneTwoSecondsIntoItsClosing) {
  open<game::MushroomSlotEvent>("MushroomSlotEvent");
  start(event);
  // No settle() is needed before the drop, since these pieces do not pop in.
  const auto p = sbox->getChildAt(0);
  const auto s = event->slotFor(*p);
  hand.dropOn(*p, *s);
  const rt::Point dropped = originOf(*p);
  // Taken before the flight begins. With the piece's centre at 100, 200 and the slot's at 130, 180
  // the shift is 30, -20, and the origin must move by just that, even though the piece also grows
  // to 1.5.
  const rt::Point shift{centreOf(*s).x - centreOf(*p).x, centreOf(*s).y - centreOf(*p).y};
  rt.advanceBy(450);
  EXPECT_EQ(event->kcount(), 0);
  rt.advanceBy(100);
  EXPECT_EQ(event->kcount(), 1) << "counted when its 0.5 s flight ends";
  EXPECT_NEAR(originOf(*p).x, dropped.x + shift.x, 1e-6) << "flown by the offset of the centres";
  EXPECT_NEAR(originOf(*p).y, dropped.y + shift.y, 1e-6);
  EXPECT_NEAR(p->scaleX(), 1.5, 1e-9);

  const std::int64_t last = placeAll();
  rt.advanceTo(last + 550);
  ASSERT_EQ(event->closings(), 1);
  const std::int64_t closedAt = rt.now();
  EXPECT_FALSE(mbox->visible());
  EXPECT_TRUE(doneMov->visible());
  EXPECT_EQ(rabbit->currentLabel(), "happy_keng");
  EXPECT_TRUE(rabbit->visible());
  rt.advanceTo(closedAt + game::MushroomSlotEvent::kDoneDelayMs + 100);
  ASSERT_EQ(doneAt.size(), 1u);
  // closedAt is read up to 50 ms after the closing began, so done may come a little under the full
  // delay later. If the last flight ends at last + 500 and closedAt is last + 550, the measured
  // gap is 50 ms short.
  EXPECT_LE(doneAt[0] - closedAt, game::MushroomSlotEvent::kDoneDelayMs);
  EXPECT_GE(doneAt[0] - closedAt, game::MushroomSlotEvent::kDoneDelayMs - 100);
  EXPECT_TRUE(doneMov->isPlaying()) << "done does not wait for the closing animation";
  // Lets the closing run on, to show that it adds no second done.
  rt.advanceBy(5000);
  EXPECT_EQ(ordered(), (Strings{"note done", "analytics 完成蘑菇"}));
}

}  // namespace
}  // namespace piece_events_test
