// Each island puzzle played by the child from its first board to "done":
// the analytics name once, the rabbit as the world finds it, the world
// methods called.
#include <functional>

#include "island_fixture.h"

namespace island_test {
namespace {

struct Case {
  std::string layer;
  std::string name;
  std::function<std::shared_ptr<game::ShapeAssemblyPuzzle>(IslandTest&, const std::string&, const std::string&)> start;
  std::string analytics;
  bool rabbitShownAtDone;
  std::string labelAtDone;  // "happy23": one of the two; empty: as it stood
  Strings calls;            // the world methods called, without their times
};

template <class P>
std::shared_ptr<game::ShapeAssemblyPuzzle> begin(IslandTest& t, const std::string& layer, const std::string& name) {
  return t.start<P>(layer, name);
}

Strings withoutTimes(const Strings& calls) {
  Strings out;
  for (const std::string& c : calls) out.push_back(c.substr(0, c.rfind(" @")));
  return out;
}

TEST_F(IslandTest, EachPuzzlePlaysThroughToDoneAndLogsItsNameOnce) {
  const std::vector<Case> cases = {
      {"shipLayer", "e_papa", begin<game::TimeShipPuzzle>, "完成恐龙岛-时光飞船", true, "okok", {}},
      {"volcanoLayer", "e_huoshan", begin<game::IslandPuzzleA>, "完成恐龙岛-时光飞船", true, "hold1", {}},
      {"throwLayer", "e_cao", begin<game::DinoThrowPuzzle>, "完成恐龙岛-恐龙扔兔子", true, "happy23",
       {"adjustByMc(rect)"}},
      {"flyLayer", "e_flyship", begin<game::IslandPuzzleB>, "完成恐龙岛-时光飞船", false, "happy23", {}},
      {"statueLayer", "e_rock", begin<game::StatuePuzzle>, "完成恐龙岛-石像", true, "hold1", {}},
      {"eggLayer", "e_egg", begin<game::EggPuzzleA>, "完成恐龙岛-恐龙蛋", true, "hold1", {}},
      {"fountainLayer", "e_penquan", begin<game::FountainPuzzle>, "完成恐龙岛-恐龙喷泉", true, "happy23",
       {"adjustByMc(rect)"}},
      {"cakeLayer", "e_cake", begin<game::EggPuzzleB>, "完成恐龙岛-恐龙蛋", true, "hold1", {}},
      {"stepsLayer", "e_jump", begin<game::StepsPuzzle>, "完成恐龙岛-台阶", true, "happy1",
       {"moveCameraByMc(box2)", "moveCameraByMc(box3)", "moveCameraByMc(rect)"}},
      {"muralLayer", "e_bihua", begin<game::MuralPuzzle>, "完成游乐场-壁画", true, "happy1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doneAt.clear();
    lines.clear();
    world->calls.clear();
    rabbit->setVisible(true);
    rabbit->gotoAndStop("hold1");
    // The world empties the clip's piece again: a second set-up changes nothing.
    if (auto* initable = dynamic_cast<game::Initable*>(clip<rt::DisplayObject>(c.layer, c.name).get()))
      rt.call([&] { initable->init(); });
    const auto puzzle = c.start(*this, c.layer, c.name);
    playToDone(puzzle);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_EQ(rabbitShownAtDone, c.rabbitShownAtDone);
    if (c.labelAtDone == "happy23") {
      EXPECT_TRUE(happy23(labelAtDone)) << labelAtDone;
    } else {
      EXPECT_EQ(labelAtDone, c.labelAtDone);
    }
    EXPECT_EQ(withoutTimes(world->calls), c.calls);
    rt.advanceBy(30000);
    EXPECT_EQ(doneAt.size(), 1u);
    EXPECT_EQ(ending(), (Strings{"done", "analytics " + c.analytics}));
    EXPECT_EQ(child.missedPresses(), Strings{}) << "a piece was covered where the child pressed";
  }
}

// The throw's optional sibling: its three clips start as the board pops in;
// without one the puzzle starts all the same.
TEST_F(IslandTest, DinoThrowStartsItsSiblingsFlyersWithTheBoard) {
  const auto qq = clip<rt::MovieClip>("throwLayer", "qq");
  for (const char* w : {"w1", "w2", "w3"}) EXPECT_FALSE(qq->child<rt::MovieClip>(w)->isPlaying()) << w;
  start<game::DinoThrowPuzzle>("throwLayer", "e_cao");
  for (const char* w : {"w1", "w2", "w3"}) EXPECT_TRUE(qq->child<rt::MovieClip>(w)->isPlaying()) << w;
}

TEST_F(IslandTest, DinoThrowWithoutSiblingStartsLikeAnyPuzzle) {
  const auto qq = clip<rt::MovieClip>("throwLayer", "qq");
  rt.call([&] { qq->parent()->removeChild(qq.get()); });
  const auto puzzle = start<game::DinoThrowPuzzle>("throwLayer", "e_cao");
  EXPECT_TRUE(puzzle->board(1)->visible());
  EXPECT_EQ(puzzle->total(), 3);
}

}  // namespace
}  // namespace island_test
