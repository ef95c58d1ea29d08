/*
 * Animates display object properties from a frame hook. to() checks its input and appends a tween;
 * update() passes each unfinished one to step(), which starts it when due, writes its values and
 * hands back a completion at the end. New ids grow and tweens are appended, so the list stays
 * sorted by id, which find() relies on. groups_ lists the unfinished ids per target, for takeovers
 * and kills. An ended tween is marked Done at once but erased after the pass, so indices stay
 * valid while completions run.
 */
#include "runtime/time/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/error.h"
#include "runtime/time/delay.h"

namespace rt {

namespace {

// Times come from seconds as doubles; this keeps legs that meet (a sequence)
// on the same frame and a 0.3 s tween from missing the frame at 300 ms.
constexpr double kSlackMs = 1e-6;

// A set of properties fits in one byte this way: X is 1, Y is 2 and Alpha, the fifth, is 16.
constexpr std::uint8_t bit(TweenProp p) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(p)); }

double read(const DisplayObject& o, TweenProp p) {
  switch (p) {
    case TweenProp::X:
      return o.x();
    case TweenProp::Y:
      return o.y();
    case TweenProp::ScaleX:
      return o.scaleX();
    case TweenProp::ScaleY:
      return o.scaleY();
    case TweenProp::Alpha:
      return o.alpha();
    case TweenProp::Rotation:
      return o.rotation();
  }
  return 0;
}

void write(DisplayObject& o, TweenProp p, double v) {
  switch (p) {
    case TweenProp::X:
      return o.setX(v);
    case TweenProp::Y:
      return o.setY(v);
    case TweenProp::ScaleX:
      return o.setScaleX(v);
    case TweenProp::ScaleY:
      return o.setScaleY(v);
    case TweenProp::Alpha:
      return o.setAlpha(v);
    case TweenProp::Rotation:
      return o.setRotation(v);
  }
}

// Compares control blocks and not addresses, so a dead object is told apart from a new one at the
// same address.
bool sameObject(const std::weak_ptr<DisplayObject>& a, const DisplayObjectPtr& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

void checkTime(double seconds, const char* what) {
  if (!std::isfinite(seconds) || seconds < 0)
    throw Error(std::string("tween: ") + what + " must be a finite number of seconds, 0 or more, got " +
                std::to_string(seconds));
}

// The properties in the order of TweenProp, with `scale` filling the axes
// that were not given on their own.
std::array<std::optional<TweenEnd>, kTweenPropCount> endsOf(const TweenProps& p) {
  return {p.x, p.y, p.scaleX ? p.scaleX : p.scale, p.scaleY ? p.scaleY : p.scale, p.alpha, p.rotation};
}

// Runs before anything is stored, so a throw leaves the tweens as they were. A negative delay
// passes, because to() and sequence() count it as 0.
void validate(const DisplayObjectPtr& target, double seconds, const TweenProps& ends, const TweenOptions& options) {
  if (!target) throw Error("tween: target is null");
  checkTime(seconds, "duration");
  if (!std::isfinite(options.delay)) throw Error("tween: delay must be a finite number of seconds");
  if (options.repeat < 0) throw Error("tween: repeat must be 0 or more, got " + std::to_string(options.repeat));
  for (const auto& end : endsOf(ends))
    if (end && !std::isfinite(end->value)) throw Error("tween: end values must be finite numbers");
}

}  // namespace

Tweens::Tweens(Runtime& runtime) : runtime_(runtime), hook_(runtime.addFrameHook([this] { update(); })) {}

// The hook captures this object, so it must not stay registered after it.
Tweens::~Tweens() { runtime_.removeFrameHook(hook_); }

TweenId Tweens::to(const DisplayObjectPtr& target, double seconds, TweenProps ends, TweenOptions options) {
  validate(target, seconds, ends, options);
  const TweenId id = next_++;
  Tween t;
  t.id = id;
  t.target = target;
  // The address serves as the key into groups_; the weak target pointer tells whether the object
  // behind it is still the same.
  t.key = target.get();
  t.owned = hasOwner(options.owner);
  t.owner = std::move(options.owner);
  t.ease = options.ease;
  t.yoyo = options.yoyo;
  t.legs = options.repeat + 1;
  t.startMs = static_cast<double>(runtime_.now()) + std::max(0.0, options.delay) * 1000.0;
  t.legMs = seconds * 1000.0;
  t.onComplete = std::move(options.onComplete);
  const auto all = endsOf(ends);
  for (int i = 0; i < kTweenPropCount; ++i)
    if (all[i]) {
      t.tracks[i].end = *all[i];
      t.props |= bit(static_cast<TweenProp>(i));
    }

  auto [it, inserted] = groups_.try_emplace(t.key);
  if (!inserted && !sameObject(it->second.target, target)) {
    // The old object is gone and its address was reused: its tweens die now.
    for (const TweenId old : it->second.ids)
      if (Tween* o = find(old); o && o->state != State::Done) {
        // Not done through retire(), which would edit the id list this loop is walking and could
        // delete the group that the new tween is about to join.
        o->state = State::Done;
        o->onComplete = nullptr;
        --live_;
      }
    it->second.ids.clear();
  }
  it->second.target = target;
  it->second.ids.push_back(id);
  tweens_.push_back(std::move(t));
  ++live_;
  return id;
}

std::vector<TweenId> Tweens::sequence(const DisplayObjectPtr& target, std::vector<TweenLeg> legs) {
  // All legs are checked before the first is made, so a bad third leg does not leave two tweens
  // behind.
  for (const auto& leg : legs) validate(target, leg.duration, leg.ends, leg.options);
  std::vector<TweenId> ids;
  double offset = 0;
  for (auto& leg : legs) {
    leg.options.delay = offset + std::max(0.0, leg.options.delay);
    // A leg of 0.5 s with delay 0.2 and repeat 1 ends at 0.2 + 0.5 * 2 = 1.2 s; a following leg
    // with delay 0.3 then starts at 1.5 s.
    offset = leg.options.delay + leg.duration * (leg.options.repeat + 1);
    ids.push_back(to(target, leg.duration, leg.ends, std::move(leg.options)));
  }
  return ids;
}

void Tweens::update() {
  const double now = static_cast<double>(runtime_.now());
  // Tweens made during the pass (by completions) start on the next frame.
  const std::size_t count = tweens_.size();
  // Goes by index, because a completion may add tweens and so move the vector's storage.
  for (std::size_t i = 0; i < count; ++i) {
    if (tweens_[i].state == State::Done) continue;
    if (auto done = step(i, now)) runtime_.call(done, "tween complete");
  }
  // Also removes the tweens that were killed since the last frame.
  std::erase_if(tweens_, [](const Tween& t) { return t.state == State::Done; });
  // Runs after the tweens, so a delayed call sees the values written on this frame.
  calls_.run(runtime_, now);
}

// Advances one tween and returns its completion, which is empty unless the tween ended now. The
// caller runs it after this method has returned, since a completion that adds tweens could
// invalidate the reference held here.
std::function<void()> Tweens::step(std::size_t index, double nowMs) {
  Tween& t = tweens_[index];
  const DisplayObjectPtr target = t.target.lock();
  if (!target || (t.owned && t.owner.expired())) {
    retire(t);
    return {};
  }
  const double elapsed = nowMs - t.startMs;
  if (t.state == State::Waiting) {
    if (elapsed < -kSlackMs) return {};
    begin(t, *target);
  }
  const double total = t.legMs * t.legs;
  // A tween of zero length ends here on the frame it starts, so the divisions by legMs below do
  // not meet a zero.
  if (elapsed >= total - kSlackMs) {
    const bool endsForward = !t.yoyo || (t.legs - 1) % 2 == 0;
    // The last values come straight from the track and not through the easing, so they are hit
    // without rounding error.
    for (int i = 0; i < kTweenPropCount; ++i)
      if (t.props & bit(static_cast<TweenProp>(i)))
        write(*target, static_cast<TweenProp>(i), endsForward ? t.tracks[i].to : t.tracks[i].from);
    // Must be moved out first, because retire() clears it.
    auto done = std::move(t.onComplete);
    retire(t);
    return done;
  }
  // With legs of 500 ms, 1200 ms elapsed gives leg 2 and p = 0.4.
  const int leg = std::min(t.legs - 1, static_cast<int>(std::floor(elapsed / t.legMs)));
  const double p = std::clamp((elapsed - leg * t.legMs) / t.legMs, 0.0, 1.0);
  // With yoyo the odd legs run on reversed progress: p = 0.25 is eased as 0.75, so the way back
  // mirrors the way there.
  const double e = ease(t.ease, t.yoyo && leg % 2 == 1 ? 1 - p : p);
  for (int i = 0; i < kTweenPropCount; ++i)
    if (t.props & bit(static_cast<TweenProp>(i))) {
      const Track& tr = t.tracks[i];
      write(*target, static_cast<TweenProp>(i), tr.from + (tr.to - tr.from) * e);
    }
  return {};
}

void Tweens::begin(Tween& tween, DisplayObject& target) {
  for (int i = 0; i < kTweenPropCount; ++i)
    if (tween.props & bit(static_cast<TweenProp>(i))) {
      Track& tr = tween.tracks[i];
      // Read at the start of the tween and not in to(), so a later leg of a sequence goes on from
      // where the target then is.
      tr.from = read(target, static_cast<TweenProp>(i));
      // From 40, a relative 10 leads to 50 and an absolute 10 leads to 10.
      tr.to = tr.end.relative ? tr.from + tr.end.value : tr.end.value;
    }
  tween.state = State::Running;
  // A tween without properties takes nothing over; it just waits out its time and completes.
  if (!tween.props) return;
  auto g = groups_.find(tween.key);
  if (g == groups_.end()) return;
  // Collected first, because retire() erases from the id list that the loop below walks.
  std::vector<Tween*> emptied;
  for (const TweenId id : g->second.ids) {
    if (id == tween.id) continue;
    Tween* other = find(id);
    // Tweens still waiting are left alone; they take over their properties when they start
    // themselves.
    if (!other || other->state != State::Running || !(other->props & tween.props)) continue;
    // The other tween keeps what is not contested: one that moves X and Alpha goes on with Alpha
    // when the new one takes X.
    other->props &= static_cast<std::uint8_t>(~tween.props);
    if (!other->props) emptied.push_back(other);
  }
  for (Tween* o : emptied) retire(*o);
}

// Ends a tween without its completion and takes it off its group, but leaves it in tweens_ for
// update() to erase. A repeated call does nothing, so live_ drops once per tween.
void Tweens::retire(Tween& tween) {
  if (tween.state == State::Done) return;
  tween.state = State::Done;
  tween.onComplete = nullptr;
  --live_;
  auto g = groups_.find(tween.key);
  if (g == groups_.end()) return;
  auto& ids = g->second.ids;
  ids.erase(std::remove(ids.begin(), ids.end(), tween.id), ids.end());
  // An empty group has to go, because isTweening() takes the presence of a group as its answer.
  if (ids.empty()) groups_.erase(g);
}

// One binary search for const and non-const lists. It can return a tween that is Done but not yet
// erased, which is why kill() and pending() check the state too.
template <class Vector>
auto* Tweens::findIn(Vector& tweens, TweenId id) {
  auto it = std::lower_bound(tweens.begin(), tweens.end(), id, [](const Tween& t, TweenId v) { return t.id < v; });
  return it != tweens.end() && it->id == id ? &*it : nullptr;
}

Tweens::Tween* Tweens::find(TweenId id) { return findIn(tweens_, id); }
const Tweens::Tween* Tweens::find(TweenId id) const { return findIn(tweens_, id); }

// Also null when the group found belongs to an earlier object at the same address.
const Tweens::Group* Tweens::groupOf(const DisplayObjectPtr& target) const {
  if (!target) return nullptr;
  auto g = groups_.find(target.get());
  return g != groups_.end() && sameObject(g->second.target, target) ? &g->second : nullptr;
}

bool Tweens::kill(TweenId id) {
  Tween* t = find(id);
  if (!t || t->state == State::Done) return false;
  retire(*t);
  return true;
}

std::size_t Tweens::killTweensOf(const DisplayObjectPtr& target) {
  const Group* g = groupOf(target);
  if (!g) return 0;
  // A copy, because retire() shortens the group's list and deletes the group along with its last
  // id.
  const std::vector<TweenId> ids = g->ids;
  for (const TweenId id : ids)
    if (Tween* t = find(id)) retire(*t);
  return ids.size();
}

// Takes the given properties away from the target's tweens, waiting ones included. A tween left
// with none is retired without its completion; the others go on with what remains. Returns how
// many lost a property.
std::size_t Tweens::killTweensOf(const DisplayObjectPtr& target, std::initializer_list<TweenProp> props) {
  std::uint8_t mask = 0;
  for (const TweenProp p : props) mask |= bit(p);
  const Group* g = groupOf(target);
  if (!g || !mask) return 0;
  const std::vector<TweenId> ids = g->ids;
  std::size_t touched = 0;
  for (const TweenId id : ids) {
    Tween* t = find(id);
    if (!t || !(t->props & mask)) continue;
    ++touched;
    t->props &= static_cast<std::uint8_t>(~mask);
    if (!t->props) retire(*t);
  }
  return touched;
}

// True for waiting tweens as well, since to() adds the id to the group at once.
bool Tweens::isTweening(const DisplayObjectPtr& target) const { return groupOf(target) != nullptr; }

bool Tweens::isTweening(const DisplayObjectPtr& target, TweenProp prop) const {
  const Group* g = groupOf(target);
  if (!g) return false;
  return std::any_of(g->ids.begin(), g->ids.end(), [&](TweenId id) {
    const Tween* t = find(id);
    return t && (t->props & bit(prop));
  });
}

bool Tweens::pending(TweenId id) const {
  const Tween* t = find(id);
  return t && t->state != State::Done;
}

// The call is queued and not run here, even with no delay. As update() runs the queue after the
// tweens, one made by a tween's completion with delay 0 can still run in the same pass.
DelayedCallId Tweens::delayedCall(double seconds, std::function<void()> fn, ListenerKey key,
                                  std::weak_ptr<const void> owner) {
  if (!std::isfinite(seconds)) throw Error("delayedCall: delay must be a finite number of seconds");
  const double due = static_cast<double>(runtime_.now()) + std::max(0.0, seconds) * 1000.0;
  return calls_.add(due, std::move(fn), key, std::move(owner));
}

}  // namespace rt
