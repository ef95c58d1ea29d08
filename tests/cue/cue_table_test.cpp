// The cue table against the asset library: every member has a timeline that
// reaches all its cues, its kinds hold, and the children its holders use are
// there.
#include <algorithm>
#include <set>

#include "cue_fixture.h"
#include "game/clips/worlds/cue_anim.h"
#include "game/clips/worlds/cue_members.h"

namespace {

using game::CueKind;
using game::CueMember;
using game::CueOp;

// An empty name matches an action of that kind under whatever name: has(m, CueOp::report) accepts
// each report, has(m, CueOp::report, "over") only that one.
bool has(const CueMember& m, CueOp op, const std::string& name = {}) {
  for (const auto& c : m.cues)
    for (const auto& a : c.actions)
      if (a.op == op && (name.empty() || a.name == name)) return true;
  return false;
}

// Checks the table's frame numbers and names against the loaded library, so a timeline that was
// shortened or a sound that was renamed shows up here and not as a cue that silently never runs.
TEST_F(CueTest, EveryMemberHasATimelineThatReachesAllItsCues) {
  std::set<std::string> names;
  for (const CueMember& m : game::cueMembers()) {
    SCOPED_TRACE(m.className);
    EXPECT_TRUE(names.insert(m.className).second) << "bound twice";
    const rt::ClipSymbol* symbol = run.rt.library().symbol(m.className);
    ASSERT_NE(symbol, nullptr);
    ASSERT_FALSE(m.cues.empty());
    // Starting from 0 makes the first cue's frame at least 1, and the strict comparison below
    // refuses both a step back and a repeated frame.
    int previous = 0;
    for (const auto& c : m.cues) {
      // One script per frame: a second cue on a frame would replace the first.
      EXPECT_GT(c.frame, previous) << "cues out of order or two on frame " << c.frame;
      EXPECT_LE(c.frame, symbol->frames) << "cue beyond the last frame";
      EXPECT_FALSE(c.actions.empty()) << "frame " << c.frame;
      for (const auto& a : c.actions) {
        // A jump target has to lie inside the member's own timeline, both ends included.
        if (a.op == CueOp::loopTo) {
          EXPECT_TRUE(a.frame >= 1 && a.frame <= symbol->frames);
        }
        if (a.op == CueOp::sound || a.op == CueOp::music) {
          EXPECT_NE(run.rt.library().sound(a.name), nullptr) << "unknown sound " << a.name;
        }
      }
      previous = c.frame;
    }
    // A lastFrame of 0 means the member sets no exact length; minFrames below is then the only
    // bound on it besides its cues.
    if (m.lastFrame) {
      EXPECT_EQ(symbol->frames, m.lastFrame) << "the cue frame must be the last one";
    }
    EXPECT_GE(symbol->frames, m.minFrames);
    // A symbol alone is not enough: the class name must also be bound so that the library makes a
    // CueAnim for it.
    auto made = run.rt.library().createAs<game::CueAnim>(m.className);
    ASSERT_NE(made, nullptr) << "not bound to the cue runner";
  }
  // The message calls front() on the list, which is valid only because googletest evaluates it
  // when the expectation fails, and then the list has a line.
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// A member may have several kinds and must meet the rules of each, so kinds whose rules exclude
// each other, such as looping and segmented, cannot be combined.
TEST_F(CueTest, EveryMemberKeepsTheRulesOfItsKinds) {
  for (const CueMember& m : game::cueMembers()) {
    SCOPED_TRACE(m.className);
    ASSERT_FALSE(m.kinds.empty());
    const bool reports = has(m, CueOp::report) || has(m, CueOp::reportBubbling);
    // Needs at least one cue, which the test above asserts. The stop must be on frame 1 itself; a
    // first cue on a later frame does not count.
    const bool stopsOnFirst = m.cues.front().frame == 1 && std::ranges::any_of(m.cues.front().actions, [](const auto& a) {
                                return a.op == CueOp::stop;
                              });
    // Counts cues that contain a stop, not stop actions, so two stops on one frame still make one
    // resting place.
    const auto stops = std::ranges::count_if(m.cues, [](const auto& c) {
      return std::ranges::any_of(c.actions, [](const auto& a) { return a.op == CueOp::stop; });
    });
    for (CueKind k : m.kinds) {
      SCOPED_TRACE(std::string(game::kindName(k)));
      switch (k) {
        case CueKind::oneShot: EXPECT_TRUE(has(m, CueOp::report, "over")); break;
        case CueKind::segmented: EXPECT_GE(stops, 2); break;
        case CueKind::rabbitDouble:
          EXPECT_TRUE(has(m, CueOp::report, "start") || has(m, CueOp::report, "move"));
          EXPECT_TRUE(has(m, CueOp::report, "over") || has(m, CueOp::report, "over2"));
          break;
        case CueKind::selfHiding: EXPECT_TRUE(has(m, CueOp::hide)); break;
        case CueKind::looping: EXPECT_EQ(stops, 0); break;
        // A replay waits on frame 1 for its holder to play it and tells nobody when it is through,
        // so a report of either sort breaks the kind.
        case CueKind::replay:
          EXPECT_TRUE(stopsOnFirst);
          EXPECT_FALSE(reports);
          break;
        // A stop would end the passes, and with them the laugh that each pass brings.
        case CueKind::laugh:
          EXPECT_TRUE(has(m, CueOp::laugh));
          EXPECT_EQ(stops, 0);
          break;
        case CueKind::marker: EXPECT_TRUE(has(m, CueOp::reportBubbling)); break;
      }
    }
  }
}

struct HeldChild {
  std::string anim;
  int frame;  // a frame on which the holder uses it
  std::string child;
  std::string className;  // empty: any clip
};

TEST_F(CueTest, MembersCarryTheChildrenTheirHoldersUse) {
  const std::vector<HeldChild> table = {
      {"BearHappyAnim", 1, "faceMc", ""},       {"FerrisWheelAnim", 1, "con", "WheelTurnAnim"},
      {"FerrisWheelAnim", 200, "rect", ""},     {"LuoEventAnim", 100, "maoMov", ""},
      {"LuoEventAnim", 100, "rect", ""},        {"CircusTentDoneAnim", 41, "walkMc", ""},
      {"IceCreamADoneAnim", 31, "maoMov", ""},  {"CottonCandyAnim", 31, "maoMov", ""},
      {"DinoThrowAnim", 230, "rect", ""},       {"FountainAnim", 121, "rect", ""},
      {"ParkOpeningAnim", 1, "rect", ""},       {"DinoEggAnim", 1, "mv", ""},
      {"StepJumpAnim", 242, "walkMc", ""},      {"CarouselRideAnim", 32, "horse1", ""},
      {"CarouselRideAnim", 67, "horse2", ""},   {"CarouselRideAnim", 135, "horse3", ""},
  };
  for (const auto& h : table) {
    SCOPED_TRACE(h.anim + "." + h.child);
    auto anim = show(h.anim);
    // Children can come and go along the timeline, so each is looked up on the frame where its
    // holder needs it: FerrisWheelAnim's rect on 200, its con on 1.
    anim->gotoAndStop(h.frame);
    auto c = anim->child<rt::MovieClip>(h.child);
    ASSERT_NE(c, nullptr);
    if (!h.className.empty()) {
      EXPECT_EQ(c->className(), h.className);
    }
    // The horses carry the target one level deeper, and it needs a second frame to step to.
    if (h.child.starts_with("horse")) {
      auto target = c->child<rt::MovieClip>("recMc");
      ASSERT_NE(target, nullptr);
      EXPECT_GE(target->totalFrames(), 2) << "the target steps one frame on when its piece is placed";
    }
    // The cast gives null for children that are not movie clips, so a face made only of other
    // display objects fails.
    if (h.child == "faceMc") {
      EXPECT_TRUE(std::ranges::any_of(c->children(),
                                      [](const auto& o) { return std::dynamic_pointer_cast<rt::MovieClip>(o) != nullptr; }))
          << "the holder plays the face's clips";
    }
  }
}

}  // namespace
