/*
 * Checks a puzzle with one piece to drag onto a poster, from the pop-in and its hint to the fade
 * and done. The tests open the clip, start it, then drive the pointer by hand, because what counts
 * is where the finger is and not only where the piece lies. A release with the finger on the
 * poster fills it and ends the event; one outside sends the piece back to its waiting place, where
 * the hint plays again and a new drag can begin.
 */
#include "game/clips/puzzles/poster_event.h"

#include <cmath>

#include "game/clips/puzzles/shape_piece.h"
#include "land_fixture.h"

namespace land_events_test {
namespace {

using game::PosterEvent;

// The clip stands right of the stage's left edge, so the poster at its
// x 4.5 is on screen.
constexpr double kClipX = 700;

struct PosterTest : LandEventTest {
  void open() {
    event = place<PosterEvent>("PosterEvent", kClipX, 0);
    r1 = event->child<rt::MovieClip>("r1");
    hint = event->child<rt::MovieClip>("mov");
    box = event->child<rt::MovieClip>("box");
  }
  // The piece's position is in the clip's units and the pointer's in stage pixels, so comparisons
  // go through these two conversions.
  rt::Point finger() { return event->globalToLocal(rt.stage().pointer()); }
  rt::Point toStage(rt::Point p) const { return event->localToGlobal(p); }

  std::shared_ptr<PosterEvent> event;
  std::shared_ptr<rt::MovieClip> r1, hint, box;
};

TEST_F(PosterTest, ThePiecePopsInWithTheHintAndOnThePosterItFadesThenDoneComesOneSecondAfterTheDrop) {
  open();
  EXPECT_FALSE(r1->visible());
  EXPECT_FALSE(hint->visible());
  EXPECT_FALSE(hint->isPlaying());
  EXPECT_EQ(box->currentFrame(), 1);

  start(event);
  EXPECT_TRUE(r1->visible());
  EXPECT_EQ(r1->scaleX(), 0);
  EXPECT_TRUE(r1->buttonMode());
  rt.advanceBy(300);
  EXPECT_FALSE(hint->visible()) << "the hint waits for the pop-in";
  rt.advanceBy(300);
  EXPECT_DOUBLE_EQ(r1->scaleX(), 1);
  EXPECT_TRUE(hint->visible());
  EXPECT_TRUE(hint->isPlaying());

  const game::ShapeWords words = game::ShapePiece::wordsOf(*r1);
  // An empty word would make the later check of the spoken colour meaningless.
  ASSERT_FALSE(words.color.empty());
  rt.press(centreOf(*r1));
  EXPECT_FALSE(hint->visible());
  EXPECT_FALSE(hint->isPlaying());
  EXPECT_NEAR(r1->x(), finger().x, 1e-9);
  EXPECT_NEAR(r1->y(), finger().y - PosterEvent::kLift, 1e-9) << "30 units above the finger";

  const std::size_t from = lines.size();
  rt.move(centreOf(*box));
  // The clock stands still between here and the release, so the done time can be measured from
  // this moment.
  const std::int64_t dropAt = rt.now();
  rt.release(rt.stage().pointer());
  EXPECT_EQ(played("games", from), Strings{"done1"});
  EXPECT_EQ(r1->x(), PosterEvent::kPosterSpot.x);
  EXPECT_EQ(r1->y(), PosterEvent::kPosterSpot.y);
  EXPECT_EQ(r1->rotation(), 0);
  EXPECT_EQ(box->currentFrame(), PosterEvent::kFilledFrame);
  EXPECT_FALSE(r1->mouseEnabled());
  rt.advanceBy(350);
  // The 350 ms spent here are part of the second that done takes after the drop.
  EXPECT_EQ(played("man", from), Strings{words.color});
  EXPECT_TRUE(doneAt.empty());

  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }));
  EXPECT_GE(doneAt[0] - dropAt, 1000);
  EXPECT_LE(doneAt[0] - dropAt, 1060);
  EXPECT_EQ(ordered(), (Strings{"done", "analytics 完成海报"}));
  EXPECT_NEAR(r1->scaleX(), PosterEvent::kFadeScale, 1e-9);
  EXPECT_EQ(r1->alpha(), 0);
  EXPECT_EQ(box->currentFrame(), PosterEvent::kFilledFrame) << "the poster stays filled";
  EXPECT_FALSE(hint->visible());
  EXPECT_EQ(rabbit->currentLabel(), "hold") << "the rabbit is not touched";
  EXPECT_TRUE(world->calls.empty()) << "no camera call";

  // A press after the drop does nothing.
  rt.press(centreOf(*r1));
  rt.move({100, 100});
  EXPECT_FALSE(event->dragging());
  rt.release(rt.stage().pointer());
}

TEST_F(PosterTest, AReleaseJustOutsideThePosterFliesBackToTheWaitingPlaceWhereverThePieceOverlaps) {
  open();
  r1->setPosition(300, 800);  // wherever it first stood, it flies back to the waiting place
  start(event);
  settle();
  // Tilted on purpose, so that a rotation of 0 later proves the piece was turned.
  r1->setRotation(40);
  rt.press(centreOf(*r1));
  // Near the poster's spot: the hint goes and the piece turns to 0.
  const rt::Rect b = box->stageBounds();
  // The finger stops 5 pixels right of the poster while the piece still overlaps it. The
  // assertions below pin down that split, which is what makes the release a miss.
  rt.move({b.right() + 5, b.center().y});
  ASSERT_LT(std::hypot(r1->x() - PosterEvent::kTurnPoint.x, r1->y() - PosterEvent::kTurnPoint.y),
            PosterEvent::kTurnRadius);
  ASSERT_TRUE(r1->hitTestObject(*box)) << "the piece lies over the poster";
  ASSERT_FALSE(box->hitTestPoint(rt.stage().pointer()));
  rt.advanceBy(550);
  EXPECT_NEAR(r1->rotation(), 0, 1e-9);

  const std::size_t from = lines.size();
  // Tilted once more after the first turn, so the flight home has to straighten it too.
  r1->setRotation(25);
  rt.release(rt.stage().pointer());
  EXPECT_TRUE(played("games", from).empty());
  EXPECT_FALSE(hint->visible());
  rt.advanceBy(550);
  EXPECT_NEAR(r1->x(), PosterEvent::kWaitSpot.x, 1e-9);
  EXPECT_NEAR(r1->y(), PosterEvent::kWaitSpot.y, 1e-9);
  EXPECT_NEAR(r1->rotation(), 0, 1e-9);
  EXPECT_TRUE(hint->visible()) << "the hint plays again once the piece has landed";
  EXPECT_TRUE(hint->isPlaying());
  EXPECT_EQ(box->currentFrame(), 1);

  // The next drag may turn it again, and a drop on the poster still ends the event.
  r1->setRotation(30);
  rt.press(centreOf(*r1));
  // The added 30 makes up for the lift, so the piece itself comes to (100, 100) from the turn
  // point, about 141 units away, and is still expected to turn.
  rt.move(toStage({PosterEvent::kTurnPoint.x + 100, PosterEvent::kTurnPoint.y + 30 + 100}));
  rt.advanceBy(550);
  EXPECT_NEAR(r1->rotation(), 0, 1e-9);
  rt.move(centreOf(*box));
  rt.release(rt.stage().pointer());
  ASSERT_TRUE(runUntil([&] { return !doneAt.empty(); }));
  EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(PosterTest, TheStandInArtKeepsThePosterAndTheWaitingPieceOnScreen) {
  open();
  start(event);
  settle();
  // Settling first matters: before the pop-in ends the piece is not at full size and its bounds
  // would prove little.
  for (const auto& part : {rt::DisplayObjectPtr(box), rt::DisplayObjectPtr(r1)}) {
    const rt::Rect b = part->stageBounds();
    EXPECT_GE(b.left(), 0) << part->name();
    EXPECT_LE(b.right(), 1920) << part->name();
    EXPECT_GE(b.top(), 0) << part->name();
    EXPECT_LE(b.bottom(), 1080) << part->name();
  }
  EXPECT_FALSE(r1->hitTestObject(*box)) << "the piece waits beside the poster";
}

}  // namespace
}  // namespace land_events_test
