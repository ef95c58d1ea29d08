/*
 * Turns a press into a drag and a drag into a glide or a return. The press hooks a per-frame step
 * and a stage mouse-up listener; each step moves the view by the finger's travel and measures the
 * speed; the release drops both hooks, then tweens back to a bound or lets the Ticker spend the
 * last measured speed. The hook id and the gliding flag tell which phase runs, and a new press
 * ends a glide first.
 */
#include "game/controller/slide_ctrller.h"

#include <cmath>
#include <utility>

#include "game/core/ticker.h"
#include "runtime/core/container.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

rt::Runtime& runtimeOf(const std::shared_ptr<rt::DisplayObject>& view) {
  if (!view) throw rt::Error("SlideCtrller needs a view to scroll");
  if (!view->runtime()) throw rt::Error("SlideCtrller: the view '" + view->name() + "' belongs to no runtime");
  return *view->runtime();
}

}  // namespace

std::shared_ptr<SlideCtrller> SlideCtrller::create(const std::shared_ptr<rt::DisplayObject>& view,
                                                   std::string_view direction, double initVal, double minVal,
                                                   double maxVal) {
  if (direction != "x" && direction != "y")
    throw rt::Error("SlideCtrller scrolls along \"x\" or \"y\", not \"" + std::string(direction) + "\"");
  // Two steps, because start() registers through shared_from_this(), which works only once a
  // shared_ptr owns the object.
  std::shared_ptr<SlideCtrller> slider(new SlideCtrller(view, std::string(direction), initVal, minVal, maxVal));
  slider->start();
  return slider;
}

SlideCtrller::SlideCtrller(const std::shared_ptr<rt::DisplayObject>& view, std::string direction, double initVal,
                           double minVal, double maxVal)
    : runtime_(runtimeOf(view)),
      view_(view),
      direction_(std::move(direction)),
      initVal_(initVal),
      minVal_(minVal),
      maxVal_(maxVal) {}

SlideCtrller::~SlideCtrller() {
  // The listeners hold this weakly and would fall silent; they are handed
  // back all the same. The runtime outlives its scrollers.
  stopMoves();
  if (auto view = view_.lock())
    view->removeEventListener(rt::ev::kMouseDown, rt::ListenerKey::of(this, &SlideCtrller::onPress));
}

void SlideCtrller::start() {
  if (auto view = view_.lock()) view->listen(rt::ev::kMouseDown, shared_from_this(), &SlideCtrller::onPress);
}

double SlideCtrller::position() const {
  auto view = view_.lock();
  if (!view) return 0;
  return direction_ == "x" ? view->x() : view->y();
}

void SlideCtrller::setPosition(double v) {
  auto view = view_.lock();
  if (!view) return;
  if (direction_ == "x")
    view->setX(v);
  else
    view->setY(v);
}

double SlideCtrller::pointer() const {
  rt::Point p = runtime_.stage().pointer();
  // Read in the parent's space, not the view's own: the view moves during the drag and would shift
  // the reading of a finger that rests.
  if (auto view = view_.lock(); view && view->parent()) p = view->parent()->globalToLocal(p);
  return direction_ == "x" ? p.x : p.y;
}

void SlideCtrller::reset() { setPosition(initVal_); }

void SlideCtrller::onPress(rt::Event&) {
  stopGlide();
  lastPt_ = pointer();
  scrollSpeed_ = 0;
  lastStamp_ = runtime_.now();
  if (moveHook_) return;  // already following this finger
  std::weak_ptr<SlideCtrller> weak = weak_from_this();
  // Held weakly, so a drag in progress does not keep the slider alive.
  moveHook_ = runtime_.addFrameHook([weak] {
    if (auto self = weak.lock()) self->moveStep();
  });
  runtime_.stage().listen(rt::ev::kMouseUp, shared_from_this(), &SlideCtrller::onRelease);
}

void SlideCtrller::moveStep() {
  const std::int64_t now = runtime_.now();
  const std::int64_t elapsed = now - lastStamp_;
  lastStamp_ = now;
  const double at = pointer();
  // Last minus current: a finger going from 300 to 280 in 16 ms gives d = 20 and a speed of 1.25,
  // and the position falls by 20, or by 10 at a bound.
  const double d = lastPt_ - at;
  // No time between two steps gives no speed rather than an endless one.
  scrollSpeed_ = elapsed > 0 ? d / static_cast<double>(elapsed) : 0;
  const double pos = position();
  // The test takes the position before the move, so the step that crosses a bound still runs at
  // full rate.
  setPosition(atBound(pos) ? pos - d * kEdgeRate : pos - d);
  lastPt_ = at;
}

void SlideCtrller::stopMoves() {
  if (moveHook_) runtime_.removeFrameHook(moveHook_);
  moveHook_ = 0;
  runtime_.stage().removeEventListener(rt::ev::kMouseUp, rt::ListenerKey::of(this, &SlideCtrller::onRelease));
}

void SlideCtrller::onRelease(rt::Event&) {
  stopMoves();
  auto view = view_.lock();
  if (!view) return;
  const double pos = position();
  const bool alongX = direction_ == "x";
  auto returnTo = [&](double bound) {
    rt::TweenProps ends;
    (alongX ? ends.x : ends.y) = bound;
    runtime_.get<rt::Tweens>().to(view, kReturnSeconds, ends);
  };
  if (pos < minVal_)
    returnTo(minVal_);
  else if (pos > maxVal_)
    returnTo(maxVal_);
  else {
    // A tap with no step in between gets here with speed 0, and the first tick ends its glide.
    gliding_ = true;
    runtime_.get<Ticker>().addListener(shared_from_this(), &SlideCtrller::onTick);
  }
}

void SlideCtrller::stopGlide() {
  if (!gliding_) return;
  gliding_ = false;
  runtime_.get<Ticker>().removeListener(this, &SlideCtrller::onTick);
}

void SlideCtrller::onTick(rt::Record& record) {
  if (!gliding_) return;
  // NaN fails each comparison below, so the view would get a NaN position and the glide would
  // never end.
  if (std::isnan(scrollSpeed_)) scrollSpeed_ = 0;
  const double dt = record.value("dt", 0.0);
  const double next = position() - scrollSpeed_ * dt;
  if (next <= minVal_) {
    setPosition(minVal_);
    stopGlide();
  } else if (next >= maxVal_) {
    setPosition(maxVal_);
    stopGlide();
  } else {
    setPosition(next);
    scrollSpeed_ *= kDecay;
    // Times 1000 turns units per millisecond into units per second. From 1.25, thirteen decays
    // leave about 12 per second and the fourteenth about 8.5, which ends the glide.
    if (std::abs(scrollSpeed_) * 1000 < kRestSpeed) stopGlide();
  }
}

}  // namespace game
