/*
 * Prints the stage bounds of a list of library symbols and of their direct children, and saves a
 * picture of some of them under /tmp. It is a measuring aid: it sets no expectations of its own on
 * the numbers.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "support/game_fixture.h"
#include "runtime/render/snapshot.h"
#include "game/clips/worlds/event_clip.h"
TEST(M, M) {
  // lines comes first so that it outlives the runtime, which still traces while it shuts down.
  std::vector<std::string> lines; rt::Runtime rt;
  testsupport::loadGame(rt, lines, {}, {});
  for (const char* n : {"PosterEvent","MagicHatPuzzle","CarPuzzle","BearShapeEvent","StoneDoorEvent","MushroomSlotEvent","LandBalloonPuzzle","LandStagePuzzle","LandSignpostPuzzle","Uphill1Event","Uphill2Event","Uphill3Event","LandRabbit"}) {
    rt::DisplayObjectPtr c;
    rt.call([&]{ c = rt.library().create(n); rt.stage().addChild(c); });
    // Lets the clip's first frame run before it is measured.
    rt.advanceBy(1);
    if (std::string(n).starts_with("Uphill") || std::string(n)=="BearShapeEvent"|| std::string(n)=="PosterEvent"|| std::string(n)=="MushroomSlotEvent") { auto e=std::dynamic_pointer_cast<game::EventClip>(c); (void)e; rt::writeStagePng(rt, std::string("/tmp/m_")+n+".png"); }
    auto b = c->stageBounds();
    std::cout << n << " " << b.x << " " << b.y << " " << b.width << " " << b.height << "\n";
    // A symbol that is not a container gives null and prints only its own line.
    if (auto* k = dynamic_cast<rt::DisplayObjectContainer*>(c.get()))
      for (auto& ch : k->children()) { auto r = ch->stageBounds(); std::cout << "   " << ch->name() << " " << ch->className() << " " << r.x << " " << r.y << " " << r.width << " " << r.height << " vis=" << ch->visible() << "\n"; }
    // Taken off again so the next picture shows its own symbol alone.
    rt.call([&]{ rt.stage().removeChild(c.get()); });
  }
}
