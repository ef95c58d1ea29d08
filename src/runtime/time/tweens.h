// The tween engine and frame-driven delayed calls. Both advance once per
// displayed frame on a frame hook, by the runtime's clock, tweens first and
// then delayed calls; a tween ends on the first frame at or after its end
// time, and one with no change still lasts its duration.
//
// Tweens hold their targets weakly (one whose target is gone is dropped
// silently). A tween reads its start values at its first update after its
// delay, and takes over at that moment the properties it shares with other
// tweens of the same target that are running then; tweens still waiting in
// their delay are not touched, so the legs of a sequence do not cancel each
// other. A tween left with no property is dropped without its completion;
// one that keeps some goes on and completes normally. Setting a property by
// hand does not stop a tween. Tweens made while a frame's tweens run (by a
// completion) start on the next frame. Completions run through
// Runtime::call, so one that throws is logged and the others still run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/display_object.h"
#include "runtime/core/runtime.h"
#include "runtime/time/delayed_calls.h"
#include "runtime/time/tween_options.h"

namespace rt {

using TweenId = std::uint64_t;

class Tweens {
 public:
  explicit Tweens(Runtime& runtime);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Moves the given properties of target to their ends over `seconds`; with
  // no property it just lasts its duration and completes. A negative delay
  // counts as 0. Throws rt::Error for a null target, a negative or
  // non-finite duration, a non-finite delay, a negative repeat or an end
  // value that is not finite.
  TweenId to(const DisplayObjectPtr& target, double seconds, TweenProps ends, TweenOptions options = {});
  // Legs one after the other, each a tween delayed by the legs before it, so
  // each leg reads its start and takes over when it begins.
  std::vector<TweenId> sequence(const DisplayObjectPtr& target, std::vector<TweenLeg> legs);

  // None of these calls a completion. They stop waiting tweens too.
  bool kill(TweenId id);
  std::size_t killTweensOf(const DisplayObjectPtr& target);
  // Takes the properties away from every tween of target; a tween left with
  // none is dropped. For a set that must not be undone by a running tween.
  std::size_t killTweensOf(const DisplayObjectPtr& target, std::initializer_list<TweenProp> props);

  // True while a tween of target runs or waits in its delay.
  [[nodiscard]] bool isTweening(const DisplayObjectPtr& target) const;
  [[nodiscard]] bool isTweening(const DisplayObjectPtr& target, TweenProp prop) const;
  [[nodiscard]] bool pending(TweenId id) const;
  // Tweens not yet ended or dropped.
  [[nodiscard]] std::size_t size() const { return live_; }

  // Runs fn on the first frame at or after `seconds` from now.
  DelayedCallId delayedCall(double seconds, std::function<void()> fn, ListenerKey key = {},
                            std::weak_ptr<const void> owner = {});
  // obj->member(args...), keyed by (obj, member) and dropped once obj is
  // gone. The arguments are copied when the call is made.
  template <class T, class M, class... A>
    requires std::is_member_function_pointer_v<M>
  DelayedCallId delayedCall(double seconds, const std::shared_ptr<T>& obj, M member, A&&... args) {
    std::weak_ptr<T> weak = obj;
    auto call = [weak, member, stored = std::make_tuple(std::forward<A>(args)...)]() mutable {
      if (auto self = weak.lock()) std::apply([&](auto&... a) { std::invoke(member, self.get(), a...); }, stored);
    };
    return delayedCall(seconds, std::move(call), ListenerKey::of(obj.get(), member), obj);
  }
  std::size_t killDelayedCallsTo(const ListenerKey& key) { return calls_.kill(key); }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  std::size_t killDelayedCallsTo(const std::shared_ptr<T>& obj, M member) {
    return calls_.kill(ListenerKey::of(obj.get(), member));
  }
  bool killDelayedCall(DelayedCallId id) { return calls_.kill(id); }
  [[nodiscard]] bool delayedCallPending(DelayedCallId id) const { return calls_.pending(id); }

 private:
  enum class State : std::uint8_t { Waiting, Running, Done };
  struct Track {
    TweenEnd end = 0;
    double from = 0;
    double to = 0;
  };
  struct Tween {
    TweenId id = 0;
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* key = nullptr;
    std::weak_ptr<const void> owner;
    bool owned = false;
    State state = State::Waiting;
    Ease ease = Ease::QuadOut;
    bool yoyo = false;
    std::uint8_t props = 0;  // bit per TweenProp still driven
    int legs = 1;
    double startMs = 0;  // nominal, after the delay
    double legMs = 0;
    std::array<Track, kTweenPropCount> tracks{};
    std::function<void()> onComplete;
  };
  // The tweens of one object, for overwriting and killing without a scan.
  struct Group {
    std::weak_ptr<DisplayObject> target;
    std::vector<TweenId> ids;  // creation order
  };

  void update();
  // Advances one tween; returns its completion when it ended on this frame.
  std::function<void()> step(std::size_t index, double nowMs);
  void begin(Tween& tween, DisplayObject& target);
  void retire(Tween& tween);
  template <class Vector>
  static auto* findIn(Vector& tweens, TweenId id);
  Tween* find(TweenId id);
  const Tween* find(TweenId id) const;
  const Group* groupOf(const DisplayObjectPtr& target) const;

  Runtime& runtime_;
  Runtime::HookId hook_;
  std::vector<Tween> tweens_;  // creation order, so sorted by id
  std::unordered_map<const DisplayObject*, Group> groups_;
  TweenId next_ = 1;
  std::size_t live_ = 0;
  DelayedCalls calls_;
};

}  // namespace rt
