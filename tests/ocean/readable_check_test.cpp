// The readable-event check on the anemone as the library draws it, and on
// the same event spoilt one way at a time: each spoiling is a finding.
#include <gtest/gtest.h>

#include <functional>

#include "game/clips/puzzles/slot_members.h"
#include "ocean/ocean_run.h"
#include "runtime/core/shape.h"
#include "support/readable_event.h"

namespace oceantest {
namespace {

// One way to spoil the event: `what` names the case in a failure, `spoil` changes the running
// event, and `findings` is the exact list expected, in order. An empty list means the event must
// pass.
struct Spoil {
  const char* what;
  std::function<void(game::AnemoneSlotEvent&, rt::Runtime&)> spoil;
  std::vector<std::string> findings;
};

// The child must exist under this name and be a container, as the result is a reference to it.
rt::DisplayObjectContainer& part(game::AnemoneSlotEvent& e, const char* name) {
  return *e.child<rt::DisplayObjectContainer>(name);
}

TEST(ReadableCheck, FindsEachWayAnEventCanBeHardToRead) {
  const std::vector<Spoil> cases = {
      {"as drawn", [](game::AnemoneSlotEvent&, rt::Runtime&) {}, {}},
      {"a small piece",
       [](game::AnemoneSlotEvent& e, rt::Runtime&) { part(e, "sbox").getChildByName("p11")->setScale(0.3); },
       {"e_haikui: p11 is a small piece"}},
      {"a piece out of its tray and of the band",
       [](game::AnemoneSlotEvent& e, rt::Runtime&) { part(e, "sbox").getChildByName("p22")->setY(-520); },
       {"e_haikui: p22 is a piece outside the band every screen shows", "e_haikui: p22 sticks out of its tray"}},
      {"a drawing over a piece",
       [](game::AnemoneSlotEvent& e, rt::Runtime& rt) {
         // The cover takes the exact bounds of p21 and is added as the event's last child, so it
         // is drawn over the piece. Both findings are expected although the cover itself has the
         // mouse turned off.
         auto cover = std::make_shared<rt::Shape>();
         cover->setName("weed");
         cover->setMouseEnabled(false);
         // Measured in the event's coordinates, because the cover becomes a child of the event and
         // not of the tray.
         const rt::Rect b = part(e, "sbox").getChildByName("p21")->getBounds(e);
         cover->graphics().drawRect(b.x, b.y, b.width, b.height, {0x2e9e5b});
         rt.call([&] { e.addChild(cover); });
       },
       {"e_haikui: p21 is not what a press at its middle takes", "e_haikui: p21 is covered where the child presses"}},
      {"markers without their faint pieces",
       [](game::AnemoneSlotEvent& e, rt::Runtime&) {
         for (const char* m : {"m1", "m2"}) {
           auto marker =
               part(e, "mbox").child<rt::DisplayObjectContainer>(m)->child<rt::DisplayObjectContainer>("circle");
           // Only the children of a Piece class are hidden. They are what tells the two markers
           // apart, so what is left looks the same while each marker still takes its own pieces.
           for (const auto& c : marker->children())
             if (c->className().starts_with("Piece")) c->setVisible(false);
         }
       },
       {"e_haikui: m1 looks like m2 but takes other pieces"}},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each case keeps one spoiling from showing up in the findings of the next.
    OceanRun run(Clips::Real);
    auto event = run.rt.library().createAs<game::AnemoneSlotEvent>("AnemoneSlotEvent");
    event->setName("e_haikui");
    run.rt.call([&] { run.root->addChild(event); });
    // The event stands on the root, outside the ocean world, so the test hands it a rabbit before
    // work() starts it.
    event->rabbit = run.rt.library().createAs<rt::MovieClip>("OceanRabbit");
    run.rt.call([&] { event->work(); });
    run.rt.advanceBy(600);  // the pieces have popped in
    // The change is made after the pop-in, so that an animation still running on the pieces cannot
    // undo it, and before the one look the check takes.
    c.spoil(*event, run.rt);
    testsupport::ReadableCheck check(run.rt, *run.root);
    check.lookAtEvent(event);
    EXPECT_EQ(check.findings(), c.findings) << check.report();
  }
}

TEST(ReadableCheck, TheRabbitCountsOnlyWhileTheWalkIsUnderWay) {
  OceanRun run(Clips::Real);
  auto rabbit = run.rt.library().createAs<rt::MovieClip>("OceanRabbit");
  rabbit->setName("rabbit");
  run.rt.call([&] { run.root->addChild(rabbit); });
  // Above the stage's top edge, at the middle of its width. The place stays the same for all three
  // looks, so only the last argument can change the outcome.
  rabbit->setPosition(960, -400);
  testsupport::ReadableCheck check(run.rt, *run.root);
  check.lookAtWalk("r_a1", *rabbit, false);
  EXPECT_EQ(check.findings(), std::vector<std::string>{}) << "a camera move or an event";
  check.lookAtWalk("r_a1", *rabbit, true);
  // The same look again: a finding already made for this stretch of road must not be listed twice.
  check.lookAtWalk("r_a1", *rabbit, true);
  EXPECT_EQ(check.findings(), std::vector<std::string>{"walk from r_a1: rabbit is off the screen"}) << "once";
}

}  // namespace
}  // namespace oceantest
