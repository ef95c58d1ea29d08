// The park played through as a child plays it, with the real event clips:
// from the world menu's park button, through the opening ride, every event
// by drags, to the finale, the end picture and back to the menu. The run is
// played once and noted event by event; the tests read the notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "game/clips/puzzles/shape_assembly_puzzle.h"
#include "game/clips/worlds/end_picture.h"
#include "park/park_run.h"
#include "runtime/platform/modules.h"
#include "support/env_override.h"
#include "support/readable_event.h"
#include "support/screen_cover.h"
#include "support/temp_dir.h"
#include "support/trace_lines.h"

namespace parktest {
namespace {

// What happened around one event.
struct EventNote {
  std::string name;
  std::int64_t arrival = -1;
  std::int64_t work = -1;  // a shape puzzle's first board shown
  std::int64_t done = -1;
  std::string arrivedAt;        // the road point reached
  std::string pointAfter;       // the road point after it, at the arrival
  std::string nowPotAfterDone;  // right after the reaction
  bool rabbitOnNowPot = false;
  int lockAtArrival = 0;
  int lockAfterDone = 0;
  // Walking ticks after the resume during which the scene stood still; -1
  // when another event came first.
  int heldTicks = -1;
  double verticalCenterAtArrival = 0;
  double zoomAtArrival = 0;
  double verticalCenterAfterDone = 0;
  double zoomTargetAfterDone = 0;
};

struct RunNotes {
  bool ended = false;
  std::string stuckAt;
  int drags = 0;
  std::vector<EventNote> events;
  std::vector<std::string> complaints;
  std::string holes;
  std::vector<std::string> missed;
  std::vector<std::string> outOfView;
  std::vector<std::string> unreadable;
  std::string readableReport;
  std::vector<std::string> analytics;
  int chimes = 0;
  int words = 0;
  bool rabbitHiddenUntilRabbitIn = true;
  std::vector<std::string> silentButtons;
  int endButtons = 0;
  bool walkingAfterExit = true;
  bool backAtMenu = false;
  bool menuMusic = false;
};

int count(const ParkRun& run, const std::string& text) {
  return static_cast<int>(std::count_if(run.trace.begin(), run.trace.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Follows the walk millisecond by millisecond and notes each event.
class Notetaker {
 public:
  Notetaker(ParkRun& run, RunNotes& notes) : run_(run), notes_(notes) {}

  void step() {
    const game::RoadWalkState& s = run_.s();
    if (s.onEvent && !current_) {
      if (auto clip = run_.roadEvent()) arrive(clip);
    }
    if (current_) {
      EventNote& n = notes_.events.back();
      if (n.work < 0)
        if (auto* p = dynamic_cast<game::ShapeAssemblyPuzzle*>(current_.get()); p && p->nowbox()) n.work = run_.rt.now();
      const auto& events = run_.world().lists().events;
      if (std::find(events.begin(), events.end(), current_) == events.end()) finish(n);
    }
    if (holding_) countHold();
  }

 private:
  void arrive(const rt::DisplayObjectPtr& clip) {
    const game::RoadWalkState& s = run_.s();
    current_ = clip;
    holding_ = false;
    EventNote n;
    n.name = clip->name();
    n.arrival = run_.rt.now();
    n.arrivedAt = s.nowPot->name();
    if (s.nextPot) n.pointAfter = s.nextPot->name();
    n.lockAtArrival = s.cameraLock;
    n.verticalCenterAtArrival = s.verticalCenter;
    n.zoomAtArrival = run_.scene().scaleX();
    notes_.events.push_back(n);
  }

  void finish(EventNote& n) {
    const game::RoadWalkState& s = run_.s();
    n.done = run_.rt.now();
    n.nowPotAfterDone = s.nowPot ? s.nowPot->name() : "";
    if (s.nowPot)
      n.rabbitOnNowPot = std::abs(run_.rabbit().x() - s.nowPot->x()) < 1e-6 &&
                         std::abs(run_.rabbit().y() - s.nowPot->y()) < 1e-6;
    n.lockAfterDone = s.cameraLock;
    n.verticalCenterAfterDone = s.verticalCenter;
    n.zoomTargetAfterDone = s.cameraDesScale;
    current_.reset();
    holding_ = true;
    held_ = 0;
    lastRabbit_ = {run_.rabbit().x(), run_.rabbit().y()};
    lastScene_ = {run_.scene().x(), run_.scene().y()};
  }

  // A walking tick moves the rabbit; the lock holds while the scene does not move.
  void countHold() {
    if (run_.s().onEvent && !run_.s().ended) {
      if (run_.roadEvent()) holding_ = false;
      return;
    }
    const rt::Point rabbit{run_.rabbit().x(), run_.rabbit().y()};
    const rt::Point scene{run_.scene().x(), run_.scene().y()};
    const bool walked = rabbit.x != lastRabbit_.x || rabbit.y != lastRabbit_.y;
    const bool panned = scene.x != lastScene_.x || scene.y != lastScene_.y;
    lastRabbit_ = rabbit;
    lastScene_ = scene;
    if (!walked) return;
    if (panned) {
      notes_.events.back().heldTicks = held_;
      holding_ = false;
    } else {
      ++held_;
    }
  }

  ParkRun& run_;
  RunNotes& notes_;
  rt::DisplayObjectPtr current_;
  bool holding_ = false;
  int held_ = 0;
  rt::Point lastRabbit_{};
  rt::Point lastScene_{};
};

RunNotes playThePark() {
  RunNotes notes;
  // The game's own analytics module, writing into a state folder of the test's.
  testsupport::TempDir state{"shapewalk-state"};
  testsupport::EnvOverride stateHome{"XDG_STATE_HOME", state.path().string()};
  ParkRun run;
  run.rt.get<rt::Modules>().setDirectory(SHAPEWALK_BINARY_DIR "/src/app");
  run.rt.call([&] { run.root->gotoAndStop("select"); });
  run.rt.advanceBy(2500);  // the world buttons have flown in
  auto menu = run.root->child<rt::MovieClip>("menu");
  run.tap(*menu->getChildByName("bt3"));
  if (!run.runUntil([&] { return run.inPark(); }, 5000)) return notes;

  // The opening ride: the rabbit stays hidden until the ride brings it in.
  run.runStepping([&] { return run.world().walking(); }, 10000, [&] {
    if (!run.world().walking() && run.rabbit().visible()) notes.rabbitHiddenUntilRabbitIn = false;
  });

  ChildPlayer child(run.rt);
  testsupport::ReadableCheck readable(run.rt, *run.root);
  readable.attach(child);
  Notetaker notetaker(run, notes);
  auto picture = run.world().child<game::EndPicture>("picMc");
  notes.ended = run.runStepping([&] { return picture->visible(); }, 900000, [&] {
    notetaker.step();
    const std::int64_t now = run.rt.now();
    if (now % ChildPlayer::kLookMs == 0) {
      readable.lookAtWalk(run.s().nowPot ? run.s().nowPot->name() : "", run.rabbit(), run.walkInView());
      if (auto event = run.roadEvent()) child.look(event);
    }
    if (now % 500 == 0 && notes.holes.empty() && run.world().layers().scene->parent())
      if (auto p = testsupport::uncovered(run.rt.stage(), *run.world().layers().bgLayer))
        notes.holes = "at " + std::to_string(now) + " ms, stage point " + std::to_string(p->x) + ", " +
                      std::to_string(p->y) + " near " + (run.s().nowPot ? run.s().nowPot->name() : "?");
  });
  notes.drags = child.drags();
  if (!notes.ended) {
    notes.stuckAt = run.s().nowPot ? run.s().nowPot->name() : "?";
    for (std::size_t i = run.trace.size() > 40 ? run.trace.size() - 40 : 0; i < run.trace.size(); ++i)
      std::cerr << run.trace[i] << "\n";
    return notes;
  }
  for (const std::string& l : testsupport::traced(run.trace, {"log"}))
    if (!l.starts_with("log module analytics loaded")) notes.complaints.push_back(l);
  notes.missed = child.missedPresses();
  notes.outOfView = child.outOfView();
  notes.unreadable = readable.findings();
  notes.readableReport = readable.report();
  for (const std::string& l : testsupport::traced(run.trace, {"analytics"}))
    notes.analytics.push_back(l.substr(10, l.rfind(" @") - 10));
  notes.chimes = count(run, " sound play games done1 ");
  notes.words = count(run, " sound play man ");

  // Each shape button says its shape once the picture has dropped in.
  const auto buttons = run.tapEndButtons(*picture);
  notes.endButtons = buttons.count;
  notes.silentButtons = buttons.silent;
  auto con = picture->child<rt::MovieClip>("con");

  // The exit stops the walk and fades to the world menu with its music.
  run.tap(*con->getChildByName("btc"));
  notes.walkingAfterExit = run.world().walking();
  const std::size_t mark = run.trace.size();
  notes.backAtMenu = run.runUntil([&] { return run.root->currentLabel() == "select"; }, 3000);
  notes.menuMusic = run.seen(" sound play bg bgm1 ", mark);
  return notes;
}

class ParkWholeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { notes_ = new RunNotes(playThePark()); }
  static void TearDownTestSuite() {
    delete notes_;
    notes_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(notes().ended) << "stuck at " << notes().stuckAt << " after " << notes().drags << " drags"; }

  static const RunNotes& notes() { return *notes_; }
  static const EventNote& event(const std::string& name) {
    for (const EventNote& n : notes_->events)
      if (n.name == name) return n;
    static const EventNote none;
    ADD_FAILURE() << name << " never started";
    return none;
  }

 private:
  static RunNotes* notes_;
};

RunNotes* ParkWholeRun::notes_ = nullptr;

TEST_F(ParkWholeRun, AChildPlaysFromTheOpeningRideThroughEveryEventToTheEndPictureAndBackToTheMenu) {
  const RunNotes& n = notes();
  EXPECT_TRUE(n.rabbitHiddenUntilRabbitIn);
  std::vector<std::string> order;
  for (const EventNote& e : n.events) order.push_back(e.name);
  EXPECT_EQ(order, (std::vector<std::string>{"e_fengche", "e_train", "e_qiqiu", "e_motian", "e_paizi", "e_icecream",
                                             "e_gift", "e_castle", "e_picture", "e_muma", "e_che", "e_tuan"}));
  // Both ice creams log the same name; the ferris wheel logs nothing.
  EXPECT_EQ(n.analytics, (std::vector<std::string>{"完成游乐场-风车", "完成游乐场-装火车", "完成游乐场-热气球",
                                                   "完成游乐场-指路牌", "完成游乐场-冰激凌", "完成游乐场-礼物",
                                                   "游乐场-城堡", "完成游乐场-冰激凌", "完成游乐场-旋转木马",
                                                   "完成游乐场-棉花糖车", "完成游乐场-马戏团搭建篷子"}));
  EXPECT_EQ(n.complaints, std::vector<std::string>{}) << "the development log";
  EXPECT_EQ(n.holes, "") << "a stretch of the screen without background";
  EXPECT_EQ(n.missed, std::vector<std::string>{}) << "pieces that a press could not reach";
  EXPECT_EQ(n.outOfView, std::vector<std::string>{}) << "pieces and places partly off the screen";
  // Known, to be mended in the boards' art; the list only shrinks.
  const std::vector<std::string> known = {
      "e_fengche: t3 is a small piece",
      "e_fengche: h3 is a small place",
      "e_train: t3 is a small piece",
      "e_train: h3 is a small place",
      "e_qiqiu: p3a is a small piece",
      "e_qiqiu: h3a is a small place",
      "e_paizi: h1 is a small place",
      "e_paizi: h2 is a small place",
      "e_paizi: t2 is a small piece",
      "e_icecream: h2 is a small place",
      "e_icecream: h3 is a small place",
      "e_icecream: h1 looks like h2 but takes other pieces",
      "e_picture: h2a is a place outside the band every screen shows",
      "e_muma: recMc is covered where the child presses",
      "e_muma: t1 is a piece outside the band every screen shows",
      "e_che: p2a is a small piece",
      "e_che: h2a is a small place",
      "e_che: p4a is a small piece",
      "e_che: h3a is a place outside the band every screen shows",
      "e_che: h4a is a small place",
      "e_tuan: t2 is a small piece",
      "e_tuan: t1 is a small piece",
      "e_tuan: h1 is a small place",
      "e_tuan: h1 is a place outside the band every screen shows",
      "e_tuan: h2 is a small place",
      "e_tuan: h2 is a place outside the band every screen shows",
  };
  EXPECT_EQ(n.unreadable, known) << n.readableReport;
  // Every drag was a right drop: the chime, then the colour and the shape.
  EXPECT_EQ(n.chimes, n.drags);
  EXPECT_EQ(n.words, 2 * n.drags);
  EXPECT_EQ(n.endButtons, game::ParkWorld::kEndButtons);
  EXPECT_EQ(n.silentButtons, std::vector<std::string>{});
  EXPECT_FALSE(n.walkingAfterExit);
  EXPECT_TRUE(n.backAtMenu);
  EXPECT_TRUE(n.menuMusic);
}

TEST_F(ParkWholeRun, TheCameraHoldsAfterEachEventForTheTicksOfItsLock) {
  // Ticks held: a lock of n holds n - 1 walking ticks.
  const std::map<std::string, int> held = {{"e_fengche", 0}, {"e_train", 0},  {"e_motian", 0}, {"e_paizi", 19},
                                           {"e_icecream", 19}, {"e_gift", 19}, {"e_castle", 19}, {"e_picture", 19},
                                           {"e_muma", 0},     {"e_che", 9}};
  for (const auto& [name, ticks] : held) {
    SCOPED_TRACE(name);
    EXPECT_EQ(event(name).heldTicks, ticks);
  }
  const EventNote& balloon = event("e_qiqiu");
  EXPECT_EQ(balloon.lockAfterDone, balloon.lockAtArrival) << "the balloon leaves the lock as it was";
}

TEST_F(ParkWholeRun, TheBalloonPuzzleStartsTwoOrFourSecondsAfterTheArrival) {
  const EventNote& balloon = event("e_qiqiu");
  const std::int64_t wait = balloon.work - balloon.arrival;
  // Each of the two delayed calls comes on a frame.
  constexpr int kFrames = 2 * 42;
  EXPECT_TRUE(std::abs(wait - 2000) <= kFrames || std::abs(wait - 4000) <= kFrames) << wait << " ms";
}

TEST_F(ParkWholeRun, TheRidesLeaveTheRabbitOnThePointAfterTheirOwn) {
  for (const std::string name : {"e_train", "e_qiqiu", "e_motian", "e_gift", "e_picture", "e_muma"}) {
    SCOPED_TRACE(name);
    const EventNote& e = event(name);
    EXPECT_EQ(e.nowPotAfterDone, e.pointAfter);
    EXPECT_TRUE(e.rabbitOnNowPot);
  }
  // The walk went on from there: the next event started at a later point.
  for (std::size_t i = 0; i + 1 < notes().events.size(); ++i)
    EXPECT_NE(notes().events[i + 1].arrivedAt, notes().events[i].nowPotAfterDone) << notes().events[i].name;
}

TEST_F(ParkWholeRun, BetweenTheBalloonAndTheWheelTheCameraLooksFromTheMiddleAndFromFarther) {
  const EventNote& balloon = event("e_qiqiu");
  const EventNote& wheel = event("e_motian");
  EXPECT_DOUBLE_EQ(balloon.verticalCenterAtArrival, 6);
  EXPECT_DOUBLE_EQ(balloon.verticalCenterAfterDone, 3.5);
  EXPECT_DOUBLE_EQ(balloon.zoomTargetAfterDone, 0.6);
  EXPECT_DOUBLE_EQ(wheel.verticalCenterAtArrival, 3.5);
  EXPECT_NEAR(wheel.zoomAtArrival, 0.6, 1e-9);
  EXPECT_DOUBLE_EQ(wheel.verticalCenterAfterDone, 6);
  EXPECT_DOUBLE_EQ(wheel.zoomTargetAfterDone, 1);
}

}  // namespace
}  // namespace parktest
