/*
 * Moves a clip's playhead and keeps its children in step with the symbol's placements. Jumps,
 * steps and normal play all go through enter(), which numbers the entry, updates the children and
 * then runs the frame's script or queues it. placed_ runs parallel to the symbol's placements and
 * records which spans are active and what the timeline last set, so that it can tell its own
 * changes from those made by code.
 */
#include "runtime/core/movie_clip.h"

#include <algorithm>

#include "runtime/core/error.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"

namespace rt {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

void applyTransform(DisplayObject& o, const TransformSpec& t) {
  o.setPosition(t.x, t.y);
  o.setScaleX(t.scaleX);
  o.setScaleY(t.scaleY);
  o.setRotation(t.rotation);
  o.setAlpha(t.alpha);
  o.setVisible(t.visible);
}

// updateChildren() compares this with the last applied transform, and the comparison is exact: a
// small change made by code is enough to release the child.
TransformSpec currentTransform(const DisplayObject& o) {
  return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha(), o.visible()};
}

}  // namespace

// Needs keyframes in ascending frame order. The last one at or before the frame applies, and is
// held unless it tweens towards a next one.
TransformSpec Placement::transformAt(int frame) const {
  if (keyframes.empty()) return {};
  std::size_t k = 0;
  while (k + 1 < keyframes.size() && keyframes[k + 1].frame <= frame) ++k;
  const Keyframe& a = keyframes[k];
  if (!a.tween || k + 1 >= keyframes.size()) return a.transform;
  const Keyframe& b = keyframes[k + 1];
  // With keyframes at 1 (x 0, tween) and 5 (x 100), frame 3 gives t = 2/4 and x = 50. Visibility
  // is not blended; it holds until the next keyframe.
  const double t = static_cast<double>(frame - a.frame) / (b.frame - a.frame);
  const TransformSpec& s = a.transform;
  const TransformSpec& e = b.transform;
  return {lerp(s.x, e.x, t),           lerp(s.y, e.y, t),         lerp(s.scaleX, e.scaleX, t), lerp(s.scaleY, e.scaleY, t),
          lerp(s.rotation, e.rotation, t), lerp(s.alpha, e.alpha, t), s.visible};
}

// At least 1, because clampFrame() needs an upper bound that is not below its lower one.
int MovieClip::totalFrames() const { return symbol_ ? std::max(symbol_->frames, 1) : 1; }

std::string MovieClip::className() const {
  const std::string n = DisplayObject::className();
  if (n != "DisplayObject") return n;
  return symbol_ ? symbol_->name : "MovieClip";
}

std::string MovieClip::currentLabel() const {
  if (!symbol_) return {};
  std::string best;
  int bestFrame = 0;
  // The whole set is searched for the highest frame reached: with labels at 1, 5 and 10 and the
  // playhead at 7, the one at 5 wins.
  for (const auto& [label, frame] : symbol_->labels) {
    if (frame <= current_ && frame > bestFrame) {
      best = label;
      bestFrame = frame;
    }
  }
  return best;
}

bool MovieClip::hasLabel(const std::string& label) const { return symbol_ && symbol_->labels.contains(label); }

int MovieClip::frameOf(const std::string& label) const {
  if (symbol_) {
    auto it = symbol_->labels.find(label);
    if (it != symbol_->labels.end()) return it->second;
  }
  throw Error("unknown frame label \"" + label + "\" in clip " + className() +
              (name().empty() ? "" : " (\"" + name() + "\")"));
}

int MovieClip::clampFrame(int frame) const { return std::clamp(frame, 1, totalFrames()); }

void MovieClip::gotoAndStop(int frame) {
  // Set before enter(), so that a play() in the target frame's script has the last word. Jumping
  // to the current frame changes nothing but this flag.
  playing_ = false;
  frame = clampFrame(frame);
  if (frame != current_) enter(frame, true);
}

void MovieClip::gotoAndPlay(int frame) {
  playing_ = true;
  frame = clampFrame(frame);
  if (frame != current_) enter(frame, true);
}

void MovieClip::nextFrame() {
  // Stops the clip even on the last frame, where no frame is entered.
  playing_ = false;
  if (current_ < totalFrames()) enter(current_ + 1, true);
}

void MovieClip::prevFrame() {
  playing_ = false;
  if (current_ > 1) enter(current_ - 1, true);
}

// An empty function removes the script; if stored, it would throw when the frame is entered.
void MovieClip::addFrameScript(int frame, std::function<void()> script) {
  if (script)
    scripts_[frame] = std::move(script);
  else
    scripts_.erase(frame);
}

bool MovieClip::advance() {
  if (!playing_ || totalFrames() < 2) return false;
  // The script is queued, not run, so that the other playing clips can move before it does.
  enter(current_ == totalFrames() ? 1 : current_ + 1, false);
  return true;
}

void MovieClip::bindSymbol(std::shared_ptr<const ClipSymbol> symbol) {
  symbol_ = std::move(symbol);
  // One slot for each placement, by the same index; without a symbol there are none, and
  // updateChildren() returns early.
  placed_.assign(symbol_ ? symbol_->placements.size() : 0, PlacedChild{});
  current_ = 1;
  entry_ = 1;
  // The frame loop compares this with its own count to keep a clip still during the frame that
  // made it.
  if (runtime()) bornInFrame_ = runtime()->framesRun();
  updateChildren(1);
}

void MovieClip::enter(int frame, bool runScriptNow) {
  // Keep this clip alive through its own scripts, which may remove it.
  auto keep = std::static_pointer_cast<MovieClip>(weak_from_this().lock());
  current_ = frame;
  // Makes scripts queued for an earlier entry stale, even if the clip comes back to the same
  // frame.
  ++entry_;
  Runtime* rt = runtime();
  // Taken before the children are built, so that only the scripts they queue run below and older
  // ones keep their turn.
  const std::size_t mark = rt ? rt->scriptMark() : 0;
  updateChildren(frame);
  if (runScriptNow) {
    if (rt) rt->runScriptsFrom(mark);
    runScript(frame);
  } else if (rt && scripts_.contains(frame)) {
    rt->queueScript(std::static_pointer_cast<MovieClip>(weak_from_this().lock()), frame, entry_);
  }
}

void MovieClip::runQueuedScript(int frame, unsigned entry) {
  // A script queued at frame 2 as entry 5 is dropped after a jump to 4 and back to 2, because the
  // entry is then 7.
  if (entry != entry_ || frame != current_) return;
  runScript(frame);
}

void MovieClip::runScript(int frame) {
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  // The script may replace itself; run a copy.
  auto script = it->second;
  script();
}

void MovieClip::updateChildren(int frame) {
  if (!symbol_) return;
  const auto& ps = symbol_->placements;
  // Leave spans first, so that a name reused by the next span is free.
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const Placement& p = ps[i];
    PlacedChild& pc = placed_[i];
    const bool active = frame >= p.firstFrame && frame <= p.lastFrame;
    if (!active && pc.inSpan) {
      pc.inSpan = false;
      // A child that code has put under another parent stays there; the timeline only forgets it.
      if (auto obj = pc.object.lock(); obj && obj->parent() == this) removeChild(obj.get());
      pc.object.reset();
    }
  }
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const Placement& p = ps[i];
    PlacedChild& pc = placed_[i];
    const bool active = frame >= p.firstFrame && frame <= p.lastFrame;
    if (!active) continue;
    if (!pc.inSpan) {
      // Stays set if code removes the child, which is what prevents a rebuild before the span is
      // left.
      pc.inSpan = true;
      auto obj = build(p);
      // Uses the actual frame, so a jump into the middle of a tween shows the child partway along
      // it.
      pc.applied = p.transformAt(frame);
      applyTransform(*obj, pc.applied);
      pc.object = obj;
      insertAtDepth(i, obj);
      continue;
    }
    if (!p.moves()) continue;
    auto obj = pc.object.lock();
    // Once code has moved a child, its keyframes no longer drive it.
    if (!obj || obj->parent() != this || !(currentTransform(*obj) == pc.applied)) continue;
    pc.applied = p.transformAt(frame);
    applyTransform(*obj, pc.applied);
  }
}

DisplayObjectPtr MovieClip::build(const Placement& p) {
  DisplayObjectPtr obj;
  if (!p.symbol.empty()) {
    if (!runtime()) throw Error("clip " + className() + " is not bound to a runtime");
    // A clip from separate content finds its child symbols there, even if the runtime's library
    // has the same names.
    obj = (library_ ? *library_ : runtime()->library()).create(p.symbol);
  } else if (p.text) {
    auto t = std::make_shared<TextField>();
    t->setText(p.text->text);
    t->setFormat(p.text->format);
    t->setBox(p.text->width, p.text->height);
    obj = t;
  } else {
    auto s = std::make_shared<Shape>();
    for (const Primitive& prim : p.drawing) s->graphics().add(prim);
    obj = s;
  }
  obj->setRuntime(runtime());
  obj->setName(p.name);
  obj->setMouseEnabled(p.mouseEnabled);
  // Only ever switched on here, so that a flag create() took from the symbol is not cleared.
  if (p.cacheAsBitmap) obj->setCacheAsBitmap(true);
  return obj;
}

void MovieClip::insertAtDepth(std::size_t placementIndex, DisplayObjectPtr child) {
  // Just above the nearest lower placement still standing in this clip.
  int index = 0;
  // Searches downwards. If placement 1 is out of its span and placement 0 sits at index 3,
  // placement 2 goes in at 4; with none below, the child goes to the bottom, under children added
  // by code.
  for (std::size_t j = placementIndex; j-- > 0;) {
    if (!placed_[j].inSpan) continue;
    auto below = placed_[j].object.lock();
    if (below && below->parent() == this) {
      index = getChildIndex(below.get()) + 1;
      break;
    }
  }
  addChildAt(std::move(child), index);
}

}  // namespace rt
