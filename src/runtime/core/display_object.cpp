/*
 * Answers the questions about a display object that depend on its place in the tree, and carries
 * events up that tree. Positions come from multiplying local matrices along the parent_ chain up
 * to the top ancestor. Extents come from the opposite walk, boundsIn, which goes down through
 * container children with a matrix that already leads to the target space. Sizes, hit tests and
 * pointer positions are built on these two walks, and neither result is stored here, so a changed
 * transform shows in the next call.
 */
#include "runtime/core/display_object.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"

namespace rt {

DisplayObject::~DisplayObject() = default;

std::string DisplayObject::className() const { return className_.empty() ? "DisplayObject" : className_; }
std::string Shape::className() const { return "Shape"; }
std::string TextField::className() const { return "TextField"; }

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  // The cast gives null when the topmost ancestor is not a Stage, which is how a detached subtree
  // is told apart; a parentless Stage returns itself.
  return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

const Record& DisplayObject::prop(const std::string& key) const {
  // One shared null serves every miss, so the returned reference stays valid after the call. A hit
  // refers into props_, where a later setProp on the same key changes it.
  static const Record none;
  auto it = props_.find(key);
  return it == props_.end() ? none : *it;
}

bool DisplayObject::propTrue(const std::string& key) const {
  const Record& v = prop(key);
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  // Only emptiness counts for text, so "0" and "false" read as true, as do arrays and objects,
  // even empty ones.
  if (v.is_string()) return !v.get<std::string>().empty();
  return !v.is_null();
}

double DisplayObject::propNumber(const std::string& key, double fallback) const {
  const Record& v = prop(key);
  return v.is_number() ? v.get<double>() : fallback;
}

std::string DisplayObject::propText(const std::string& key) const {
  const Record& v = prop(key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each ancestor goes on the left so that it applies after the inner transforms. With x 10 inside
  // a parent of scale 2 and x 5, the child's origin maps to 10, then to 2 * 10 + 5 = 25.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const {
  auto inv = concatenatedMatrix().inverted();
  return inv ? inv->apply(p) : Point{0, 0};
}

Point DisplayObject::localTo(const DisplayObject& other, Point p) const { return other.globalToLocal(localToGlobal(p)); }

std::optional<Rect> DisplayObject::boundsIn(const Matrix& toTarget) const {
  std::optional<Rect> r;
  if (auto own = contentBounds()) r = toTarget.mapRect(*own);
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
    for (const auto& child : c->children()) {
      // The child's content is mapped straight into the target space. Boxing it in this space
      // first and mapping that box again would enlarge the result under rotation.
      if (auto cb = child->boundsIn(toTarget * child->localMatrix())) r = r ? r->united(*cb) : *cb;
    }
  }
  return r;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Matrix toTarget;  // own space when no target
  if (targetSpace && targetSpace != this) {
    auto inv = targetSpace->concatenatedMatrix().inverted();
    // Goes up to the top space, then down into the target. If the target cannot be inverted, the
    // zero matrix collapses everything to an empty rectangle at (0, 0).
    toTarget = inv ? *inv * concatenatedMatrix() : Matrix{0, 0, 0, 0, 0, 0};
  }
  if (auto r = boundsIn(toTarget)) return *r;
  const Point origin = toTarget.apply({0, 0});
  return {origin.x, origin.y, 0, 0};
}

Rect DisplayObject::stageBounds() const {
  // Through the top space: the stage's own transform is the identity.
  Matrix m = concatenatedMatrix();
  if (auto r = boundsIn(m)) return *r;
  const Point origin = m.apply({0, 0});
  return {origin.x, origin.y, 0, 0};
}

double DisplayObject::width() const {
  if (auto r = boundsIn(localMatrix())) return r->width;
  return 0;
}

double DisplayObject::height() const {
  if (auto r = boundsIn(localMatrix())) return r->height;
  return 0;
}

void DisplayObject::setWidth(double v) {
  const double w = width();
  if (w == 0 || !std::isfinite(w)) {
    // Only the scale is known: size from the unscaled extent.
    auto r = boundsIn(Matrix::fromTransform(0, 0, 1, scaleY_, rotation_));
    // A zero scaleX cannot be multiplied up to a size, so the extent is measured at scale 1:
    // unrotated content 50 wide set to 100 gets scaleX 2.
    if (r && r->width > 0) scaleX_ = v / r->width;
    return;
  }
  // Working by ratio keeps a mirrored object mirrored: scaleX -1 at width 50 becomes -2 for 100.
  scaleX_ *= v / w;
}

void DisplayObject::setHeight(double v) {
  const double h = height();
  if (h == 0 || !std::isfinite(h)) {
    auto r = boundsIn(Matrix::fromTransform(0, 0, scaleX_, 1, rotation_));
    if (r && r->height > 0) scaleY_ = v / r->height;
    return;
  }
  scaleY_ *= v / h;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return stageBounds().intersects(other.stageBounds());
}

bool DisplayObject::hitTestPoint(Point stagePoint) const { return stageBounds().contains(stagePoint); }

Point DisplayObject::mousePosition() const {
  if (Stage* s = stage()) return globalToLocal(s->pointer());
  if (runtime_) return globalToLocal(runtime_->stage().pointer());
  return {0, 0};
}

void DisplayObject::dispatchEvent(Event& event) {
  event.target = this;
  if (!event.bubbles) {
    // Keep the target alive through its own listeners.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    notifyListeners(event);
    return;
  }
  // Ancestors are collected before the first listener runs, so reparenting during the dispatch
  // does not change the route, and the shared pointers keep them alive along it.
  std::vector<std::shared_ptr<DisplayObject>> path;
  std::vector<DisplayObject*> raw;
  for (DisplayObject* o = this; o; o = o->parent_) {
    raw.push_back(o);
    path.push_back(o->weak_from_this().lock());
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // An object not owned by a shared_ptr cannot be kept; it is used as is.
    DisplayObject* o = path[i] ? path[i].get() : raw[i];
    o->notifyListeners(event);
    // Tested only between objects, so the remaining listeners of the current object still run
    // after a stop.
    if (event.propagationStopped) break;
  }
}

EventDispatcher::ErrorSink DisplayObject::errorSink() const {
  if (Runtime* rt = runtime_) return [rt](const std::string& m) { rt->reportError("listener", m); };
  return EventDispatcher::errorSink();
}

}  // namespace rt
