// The ocean's pre-actions and reactions, with their numbers, watched over
// one run of the world with stand-in event clips.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/event_dispatch.h"
#include "ocean/ocean_run.h"
#include "runtime/core/event_types.h"

namespace oceantest {
namespace {

using Pieces = std::vector<int>;

// What one event looked like from the world's side.
struct Seen {
  std::string name;
  Pieces preAction;  // pieces added when the event started
  // Right after the world's reaction to "done".
  bool done = false;
  std::int64_t doneAt = 0;
  Pieces reaction;
  std::string label, walkStr, holdStr;
  int lock = -1;
  bool onEvent = false;
  rt::Point scene;
  // The walk going on.
  std::int64_t resumeAt = -1;
  std::string labelAtResume;
  std::vector<rt::Point> sceneAtTicks;  // after each of the first 20 walking ticks
  std::vector<double> legSpeeds;        // until the next road point
  std::optional<double> nextLegSpeed;
};

class Watch {
 public:
  explicit Watch(OceanRun& run) : run_(run) {}

  // Steps the clock a millisecond at a time until the end picture shows.
  void toTheEnd(std::int64_t limitMs = 200000) {
    auto picture = run_.world().child<game::EndPicture>("picMc");
    const std::int64_t end = run_.rt.now() + limitMs;
    counts_ = counts();
    while (!picture->visible() && run_.rt.now() < end) {
      run_.rt.advanceBy(1);
      step();
    }
  }

  std::map<std::string, Seen> seen;
  std::vector<std::string> order;
  // The zoom out at the zoom point: when it was asked for, its target, when it was reached.
  std::int64_t zoomOutAt = -1, zoomOutReached = -1;
  double zoomOutTarget = 0;
  std::int64_t zoomInReached = -1;

 private:
  std::array<int, 10> counts() const {
    std::array<int, 10> c{};
    for (int n = 1; n <= 9; ++n) c[static_cast<std::size_t>(n)] = run_.pieceCount(n);
    return c;
  }
  Pieces added(const std::array<int, 10>& before) const {
    Pieces out;
    const auto now = counts();
    for (int n = 1; n <= 9; ++n)
      for (int k = before[static_cast<std::size_t>(n)]; k < now[static_cast<std::size_t>(n)]; ++k) out.push_back(n);
    return out;
  }

  void step() {
    const game::RoadWalkState& s = run_.s();
    const std::string pot = s.nowPot ? s.nowPot->name() : "";
    if (!onEvent_ && s.onEvent) started(pot);
    if (onEvent_ && !s.onEvent && last_ && last_->resumeAt < 0) {
      last_->resumeAt = run_.rt.now();
      last_->labelAtResume = run_.rabbit().currentLabel();
    }
    onEvent_ = s.onEvent;
    if (!s.onEvent) counts_ = counts();
    if (pot != pot_) arrived(pot);
    pot_ = pot;
    watchZoom();
    const rt::Point at{run_.rabbit().x(), run_.rabbit().y()};
    const bool walked = !s.onEvent && (at.x != rabbit_.x || at.y != rabbit_.y);
    rabbit_ = at;
    if (!last_ || !walked) return;
    Seen& e = *last_;
    if (e.sceneAtTicks.size() < 20) e.sceneAtTicks.push_back({run_.scene().x(), run_.scene().y()});
    if (!e.nextLegSpeed) e.legSpeeds.push_back(run_.speed());
  }

  void started(const std::string& pot) {
    const std::string name = game::eventKey(pot);
    order.push_back(name);
    Seen& e = seen[name];
    e.name = name;
    e.preAction = added(counts_);
    startCounts_ = counts();
    for (const auto& clip : run_.world().lists().events) {
      if (clip->name() != name) continue;
      // Added after the world's own listener, so it sees the world's reaction done.
      clip->addEventListener("done", rt::ListenerKey::of(this, 1), [this, name](rt::Event&) { finished(name); });
    }
  }

  void finished(const std::string& name) {
    Seen& e = seen[name];
    if (e.done) return;
    const game::RoadWalkState& s = run_.s();
    e.done = true;
    e.doneAt = run_.rt.now();
    e.reaction = added(startCounts_);
    e.label = run_.rabbit().currentLabel();
    e.walkStr = s.walkStr;
    e.holdStr = s.holdStr;
    e.lock = s.cameraLock;
    e.onEvent = s.onEvent;
    e.scene = {run_.scene().x(), run_.scene().y()};
    last_ = &e;
    rabbit_ = {run_.rabbit().x(), run_.rabbit().y()};
    if (!s.onEvent) {
      e.resumeAt = e.doneAt;
      e.labelAtResume = e.label;
    }
  }

  void arrived(const std::string& pot) {
    if (last_ && last_->done && !last_->nextLegSpeed && pot != "" && last_->resumeAt >= 0) {
      // The leg to this point is over; the speed now is the next leg's.
      last_->nextLegSpeed = run_.speed();
    }
    if (pot == game::kZoomOutPoint) {
      zoomOutAt = run_.rt.now();
      zoomOutTarget = run_.s().cameraDesScale;
    }
  }

  void watchZoom() {
    const double scale = run_.scene().scaleX();
    if (zoomOutAt >= 0 && zoomOutReached < 0 && scale == 0.6) zoomOutReached = run_.rt.now();
    auto qian = seen.find("e_qian");
    if (qian != seen.end() && qian->second.done && zoomInReached < 0 && scale == 0.9) zoomInReached = run_.rt.now();
  }

  OceanRun& run_;
  bool onEvent_ = false;
  std::string pot_;
  std::array<int, 10> counts_{};
  std::array<int, 10> startCounts_{};
  Seen* last_ = nullptr;
  rt::Point rabbit_;
};

struct Reaction {
  const char* name;
  Pieces preAction;
  Pieces reaction;
  const char* label;  // shown right after "done"
  const char* walkStr;
  int waitMs;  // the rabbit stands this long; 0 walks on at once
  double legSpeed;
};

const std::vector<Reaction>& table() {
  // name, pieces at its start, pieces at its end, label shown, walkStr, wait, speed to the next road point
  // clang-format off
  static const std::vector<Reaction> t = {
      {"e_weiba", {3}, {4}, "walk2", "walk2", 0, 20},  // the pose the tail puzzle left
      {"e_haicao", {}, {}, "walk3", "walk3", 0, 15},
      {"e_beike", {5}, {}, "walk3", "walk3", 0, 15},
      {"e_haikui", {}, {6}, "hold2", "walk3", 1500, 15},
      {"e_dance", {}, {7, 8}, "hold3", "walk3", 2500, 15},
      {"e_ship", {}, {}, "walk3", "walk3", 0, 15},
      {"e_wuzei", {}, {9}, "walk3", "walk3", 0, 15},
      {"e_qian", {}, {}, "walk3", "walk3", 0, 15},  // and the zoom back to 0.9
  };
  // clang-format on
  return t;
}

class OceanReactionsTest : public ::testing::Test {
 protected:
  // One run watched for all the tests of the table: it takes a while.
  static void SetUpTestSuite() {
    run_ = std::make_unique<OceanRun>();
    run_->enter();
    watch_ = std::make_unique<Watch>(*run_);
    watch_->toTheEnd();
  }
  static void TearDownTestSuite() {
    watch_.reset();
    run_.reset();
  }
  inline static std::unique_ptr<OceanRun> run_;
  inline static std::unique_ptr<Watch> watch_;
};

TEST_F(OceanReactionsTest, EveryEventStartsOnceInRoadOrder) {
  EXPECT_EQ(watch_->order, (std::vector<std::string>{"e_weiba", "e_haicao", "e_beike", "e_haikui", "e_dance", "e_ship",
                                                     "e_wuzei", "e_qian", "e_tai"}));
}

TEST_F(OceanReactionsTest, EachReactionSetsItsPosesAndPiecesAndWalksOnAtOnceOrAfterItsWait) {
  for (const Reaction& r : table()) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(watch_->seen.contains(r.name));
    const Seen& e = watch_->seen.at(r.name);
    ASSERT_TRUE(e.done);
    EXPECT_EQ(e.preAction, r.preAction);
    EXPECT_EQ(e.reaction, r.reaction);
    EXPECT_EQ(e.walkStr, r.walkStr);
    EXPECT_EQ(e.holdStr, "hold2");
    EXPECT_EQ(e.label, r.label);
    EXPECT_EQ(e.onEvent, r.waitMs > 0);
    EXPECT_EQ(e.resumeAt - e.doneAt, r.waitMs);
    EXPECT_EQ(e.labelAtResume, r.walkStr);
  }
}

TEST_F(OceanReactionsTest, AfterEveryReactionTheCameraHoldsStillForNineteenWalkingTicks) {
  for (const Reaction& r : table()) {
    SCOPED_TRACE(r.name);
    const Seen& e = watch_->seen.at(r.name);
    EXPECT_EQ(e.lock, 20);
    // After the submarine the zoom back to 0.9 moves the scene by itself.
    if (std::string(r.name) == "e_qian") continue;
    ASSERT_EQ(e.sceneAtTicks.size(), 20u);
    for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(e.sceneAtTicks[i], e.scene) << "tick " << i + 1;
    EXPECT_NE(e.sceneAtTicks[19], e.scene) << "the follow goes on at the 20th";
  }
}

TEST_F(OceanReactionsTest, TheSpeedOf15ShowsOnlyFromTheRoadPointAfterTheTail) {
  for (const Reaction& r : table()) {
    SCOPED_TRACE(r.name);
    const Seen& e = watch_->seen.at(r.name);
    ASSERT_FALSE(e.legSpeeds.empty());
    for (double v : e.legSpeeds) EXPECT_NEAR(v, r.legSpeed, 1e-9);
    ASSERT_TRUE(e.nextLegSpeed);
    EXPECT_NEAR(*e.nextLegSpeed, 15, 1e-9);
  }
}

TEST_F(OceanReactionsTest, TheZoomPointZoomsOutTo06WhileWalkingAndTheSubmarineBackTo09) {
  ASSERT_GE(watch_->zoomOutAt, 0);
  EXPECT_DOUBLE_EQ(watch_->zoomOutTarget, 0.6);
  ASSERT_GE(watch_->zoomOutReached, 0);
  // 60 steps of one 20 ms tick, the last two skipped by the snap.
  const auto outTicks = (watch_->zoomOutReached - watch_->zoomOutAt) / 20;
  EXPECT_GE(outTicks, 57);
  EXPECT_LE(outTicks, 60);
  EXPECT_LT(watch_->zoomOutReached, watch_->seen.at("e_qian").doneAt) << "reached while walking to the submarine";
  ASSERT_GE(watch_->zoomInReached, 0);
  const auto inTicks = (watch_->zoomInReached - watch_->seen.at("e_qian").doneAt) / 20;
  EXPECT_GE(inTicks, 57);
  EXPECT_LE(inTicks, 60);
}

TEST_F(OceanReactionsTest, TheStageEventEndsTheWorldWithTheEndPictureAndTheWalkStopped) {
  const Seen& e = watch_->seen.at("e_tai");
  EXPECT_TRUE(e.done);
  EXPECT_TRUE(e.onEvent) << "the walk never goes on";
  EXPECT_EQ(e.lock, 20);
  EXPECT_TRUE(run_->world().child<game::EndPicture>("picMc")->visible());
  EXPECT_EQ(run_->world().lists().pots.back()->name(), "r_tai");
}

// The camera goes to the stage's dmc, whatever the framing would have done.
TEST(OceanStage, TheCameraCentresTheStagesDmcByTheTimeItsWorkBegins) {
  OceanRun run;
  run.enter();
  ASSERT_TRUE(run.untilSeen("work e_tai", 200000));
  auto stage = run.world().layers().backLayer->getChildByName("e_tai");
  ASSERT_NE(stage, nullptr);
  auto dmc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(stage)->getChildByName("dmc");
  ASSERT_NE(dmc, nullptr);
  const rt::Point p = dmc->localToGlobal({0, 0});
  EXPECT_NEAR(p.x, 960, 1e-6);
  EXPECT_NEAR(p.y, 540, 1e-6);
}

}  // namespace
}  // namespace oceantest
