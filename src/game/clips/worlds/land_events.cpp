// The land's events: starting the clip of a road point, and the world's
// reaction when it reports "done", chosen from a table.
#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "game/clips/worlds/cue_events.h"
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/event_dispatch.h"
#include "game/clips/worlds/land_world.h"
#include "game/core/one_shot_wait.h"
#include "game/cui/control/sound_play_control.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

constexpr const char kClosing[] = "e_wu";
constexpr const char kBalloon[] = "e_qiqiu";
constexpr const char kDoor[] = "e_door";
constexpr const char kBear[] = "e_bear";
constexpr double kWorkDelayMs = 2000;
constexpr double kClosingZoom = 0.9;
constexpr double kBalloonStartZoom = 0.8;
// At these the rabbit's walk cycle keeps its phase in the standing pose.
const std::set<std::string, std::less<>> kKeepCycle{"e_haibao", "e_mofa", "e_car"};
// At the start of these the road grows by the next piece.
const std::set<std::string, std::less<>> kGrowing{"e_mofa", "e_keng3", "e_ad", "e_bear", "e_mushroom", "e_qiqiu"};

}  // namespace

// What the land does when an event has ended: the first three by their
// order, whatever their names, then by name, else the default.
struct LandReaction {
  int count = 0;             // matches the n-th finished event; 0 for none
  std::string_view event{};  // matches by name; empty for none
  std::optional<double> zoom{};
  std::string_view walk{};  // new walking label; empty keeps it
  std::string_view hold{};  // new standing label; empty keeps it
  std::string_view show{};  // shown now; empty keeps the pose
  int showFrame = 0;        // shown now by number (frame 3's happy jump)
  double hop = 0;           // the rabbit's x grows by this (scene units)
  // The rabbit's part whose "over" the world waits for; empty waits for nothing.
  std::string_view part{};
  // After the wait (or the part's "over"): -1 never walks on, 0 at once.
  int resumeMs = 0;
  // The walk goes on in the direction set at arrival, not re-aimed.
  bool keepAim = false;
  enum class Extra { None, Tree, Balloon, EndPicture } extra = Extra::None;
};

namespace {

const std::vector<LandReaction>& landReactions() {
  static const std::vector<LandReaction> table = {
      // First: the tree plays 7 s later; the rabbit jumps for joy and walks on when it lands.
      {.count = 1, .showFrame = 3, .part = "happyMov", .keepAim = true, .extra = LandReaction::Extra::Tree},
      // Second: a new gait.
      {.count = 2, .walk = "walk2", .hold = "hold2", .resumeMs = 1000},
      // Third: the view widens and the rabbit is put 793 units (at zoom 0.7) ahead.
      {.count = 3, .zoom = 0.7, .walk = "walk3", .hold = "hold3", .show = "walk3", .hop = 555.1, .resumeMs = 1000},
      // The balloon lifts the rabbit; at the lift's end the car shows and the rabbit floats on.
      {.event = kBalloon,
       .zoom = 0.5,
       .walk = "qiqiu2",
       .hold = "qiqiu2",
       .show = "qiqiu1",
       .part = "qiqiuMov",
       .resumeMs = 1000,
       .extra = LandReaction::Extra::Balloon},
      // The closing: the end picture, and the walk never goes on.
      {.event = kClosing, .resumeMs = -1, .extra = LandReaction::Extra::EndPicture},
      // Back to the normal view after the last uphill gap.
      {.event = "e_keng3", .zoom = 1, .resumeMs = 1000},
      // The bear and the door hand over at once; they set and clear the scene lock.
      {.event = kBear},
      {.event = kDoor},
      // Any other: a happy hop.
      {.show = "happy_keng", .resumeMs = 2000},
  };
  return table;
}

const LandReaction& reactionFor(int doneCount, std::string_view event) {
  for (const LandReaction& r : landReactions()) {
    if (r.count != 0 && r.count == doneCount) return r;
    if (r.count == 0 && (r.event.empty() || r.event == event)) return r;
  }
  return landReactions().back();
}

}  // namespace

void LandWorld::findEvent(const std::string& potName) {
  const std::string key = eventKey(potName);
  auto clip = eventClipFor(lists_, key, *runtime());
  if (!clip) return;
  disableBackButton(backButton());
  // Any effect still sounding, such as the rabbit's looping ones, ends here.
  SoundPlayControl::stopSoundMethod(sound_group::kWarn);
  if (kKeepCycle.contains(key))
    keepCycleHold();
  else
    showRabbit(state_.holdStr);
  state_.onEvent = true;
  clip->rabbit = layers_.rabbit;
  if (key == kClosing) showRabbit("qiqiu3");
  clip->listen(EventClip::kDone, self(), &LandWorld::onDone);

  const Offset o = framingOffset({
      .clip = clip->stageBounds(),
      .rabbit = layers_.rabbit->stageBounds(),
      .background = layers_.bgLayer->stageBounds(),
      .stageWidth = state_.stageWidth,
      .stageHeight = state_.stageHeight,
      .rootScale = rootScale(),
  });
  std::weak_ptr<EventClip> weak = clip;
  auto work = [weak] {
    if (auto c = weak.lock()) c->work();
  };
  if (key == kClosing) {
    // No framing move: the zoom runs at once, the clip starts 2 s later and
    // then the view is checked again.
    setCamera(kClosingZoom);
    later(kWorkDelayMs, work);
    state_.nowEventMc = clip;
    later(kWorkDelayMs, [this] { reCheck(); });
    return;
  }
  if (key == kBalloon) setCamera(kBalloonStartZoom);
  if ((o.dx == 0 && o.dy == 0) || key == kDoor)
    clip->work();
  else
    later(kWorkDelayMs, work);
  if (key != kDoor) {
    // Also by nothing: the zoom is held for 2 s.
    moveCamera(o.dx, o.dy);
    state_.nowEventMc = clip;
  }
  if (kGrowing.contains(key)) addnewScene();
  if (key == kDoor) shake();
}

void LandWorld::keepCycleHold() {
  rt::MovieClip& rabbit = *layers_.rabbit;
  auto walk = rabbit.child<rt::MovieClip>("walkMc");
  const int phase = walk ? walk->currentFrame() : 1;
  showRabbit(state_.holdStr);
  if (auto held = rabbit.child<rt::MovieClip>("walkMc")) held->gotoAndPlay(phase);
}

void LandWorld::reCheck() {
  auto mc = state_.nowEventMc.lock();
  if (!mc) return;
  const rt::Rect b = mc->stageBounds();
  const double dy = b.bottom() > state_.stageHeight ? state_.stageHeight - b.bottom() - 20 : 0;
  const double dx = b.right() > state_.stageWidth ? state_.stageWidth - b.right() - 20 : 0;
  moveCamera(dx / rootScale(), dy / rootScale());
}

void LandWorld::onDone(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
  auto clip = target ? std::dynamic_pointer_cast<EventClip>(target->shared_from_this()) : nullptr;
  if (!clip) return;
  enableBackButton(backButton());
  ++state_.doneCount;
  // A second "done" of the same clip is not heard.
  clip->unlisten(EventClip::kDone, self(), &LandWorld::onDone);
  std::erase(lists_.events, std::static_pointer_cast<rt::DisplayObject>(clip));
  const std::string name = clip->name();
  react(reactionFor(state_.doneCount, name), *clip);
  if (name == kBear) state_.sceneLock = true;
  if (name == kDoor) state_.sceneLock = false;
}

void LandWorld::react(const LandReaction& r, EventClip& clip) {
  if (r.zoom) setCamera(*r.zoom);
  if (!r.walk.empty()) state_.walkStr = r.walk;
  if (!r.hold.empty()) state_.holdStr = r.hold;
  if (r.showFrame != 0) layers_.rabbit->gotoAndStop(r.showFrame);
  if (!r.show.empty()) showRabbit(std::string(r.show));
  if (r.hop != 0) layers_.rabbit->setX(layers_.rabbit->x() + r.hop);
  if (r.extra == LandReaction::Extra::Tree) {
    // Looked up now; it plays 7 s later.
    if (auto tree = layers_.frontLayer->child<rt::MovieClip>("treeMc")) {
      std::weak_ptr<rt::MovieClip> weak = tree;
      later(7000, [weak] {
        if (auto t = weak.lock())
          if (auto mov = t->child<rt::MovieClip>("mov")) mov->play();
      });
    }
  }
  if (r.extra == LandReaction::Extra::EndPicture) {
    showEndPicture();
    return;
  }
  if (r.resumeMs < 0) return;
  std::weak_ptr<EventClip> weakClip = std::static_pointer_cast<EventClip>(clip.shared_from_this());
  const bool keepAim = r.keepAim;
  const bool balloon = r.extra == LandReaction::Extra::Balloon;
  const int wait = r.resumeMs;
  auto resume = [this, keepAim, wait] {
    if (keepAim) {
      happyed();
      return;
    }
    if (wait == 0)
      resetonEvent();
    else
      later(wait, [this] { resetonEvent(); });
  };
  if (r.part.empty()) {
    resume();
    return;
  }
  afterPart(std::string(r.part), [this, weakClip, balloon, resume] {
    if (balloon)
      if (auto c = weakClip.lock()) qiqiued(*c);
    resume();
  });
}

void LandWorld::afterPart(const std::string& part, std::function<void()> fn) {
  auto anim = layers_.rabbit->child<rt::MovieClip>(part);
  if (!anim) {
    runtime()->log("rabbit has no " + part + " in its present state");
    fn();
    return;
  }
  waitFor(*anim, cue_event::kOver, owner(), [this, fn = std::move(fn)] {
    // A world that has been left hears no more.
    if (!stopped_) fn();
  });
}

void LandWorld::happyed() {
  showRabbit(state_.walkStr);
  state_.onEvent = false;
}

void LandWorld::qiqiued(EventClip& clip) {
  if (auto car = clip.getChildByName("car")) car->setVisible(true);
  showRabbit("qiqiu2");
  layers_.rabbit->setX(layers_.rabbit->x() + 1167);
  moveCamera(-400, 0);
}

void LandWorld::resetonEvent() {
  showRabbit(state_.walkStr);
  // An event at the last road point leaves nothing to aim at: the walk ends.
  if (!state_.nextPot)
    toEnd();
  else
    aimFrom({layers_.rabbit->x(), layers_.rabbit->y()});
  state_.onEvent = false;
}

void LandWorld::showEndPicture() {
  auto picture = child<EndPicture>("picMc");
  if (!picture) {
    runtime()->log("LandWorld has no end picture");
    return;
  }
  std::weak_ptr<LandWorld> weak = self();
  picture->showPicture({.buttons = kEndButtons,
                        .onExit =
                            [weak] {
                              auto world = weak.lock();
                              if (!world) return;
                              world->cancelScheduled();
                              SoundPlayControl::stopSoundMethod(sound_group::kWarn);
                            },
                        .interstitialOnExit = true});
}

}  // namespace game
