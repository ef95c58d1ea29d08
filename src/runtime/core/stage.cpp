/*
 * Turns pointer input into events on the display tree. A press, move or release stores the
 * pointer, searches the tree for the topmost target and sends it the touch event; press and move
 * also update the roll-over chain first. Move and release shift a dragged object before the
 * search, so that it sees the new place. Press, roll-over and drag targets are held weakly, so the
 * stage does not keep removed objects alive. The search falls back on the stage itself, which is
 * why its result is used without a null check.
 */
#include "runtime/core/stage.h"

#include <algorithm>
#include <vector>

#include "runtime/core/event_types.h"

namespace rt {

namespace {

bool anyContentHit(const DisplayObject& o, Point stagePoint) {
  if (!o.visible()) return false;
  // Content is tested in the object's own coordinates, so the stage point goes through the inverse
  // of its full matrix.
  auto inv = o.concatenatedMatrix().inverted();
  if (!inv) return false;  // scale 0: nothing to hit
  if (o.hitContent(inv->apply(stagePoint))) return true;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
      if (anyContentHit(**it, stagePoint)) return true;
  }
  return false;
}

// Topmost interactive object under the point inside a container's children,
// or the container itself when only its plain shapes are hit.
DisplayObjectPtr targetIn(const DisplayObjectContainer& c, Point stagePoint) {
  for (auto it = c.children().rbegin(); it != c.children().rend(); ++it) {
    const DisplayObjectPtr& child = *it;
    if (!child->visible()) continue;
    if (auto* cc = dynamic_cast<DisplayObjectContainer*>(child.get())) {
      if (!child->concatenatedMatrix().inverted()) continue;
      if (cc->mouseChildren()) {
        if (auto t = targetIn(*cc, stagePoint)) return t;
      } else if (child->mouseEnabled() && anyContentHit(*child, stagePoint)) {
        return child;
      }
      // A container that yields no target does not block the touch: the search goes on to the
      // siblings beneath it.
      continue;
    }
    if (!anyContentHit(*child, stagePoint)) continue;
    if (child->isInteractive()) {
      if (child->mouseEnabled()) return child;
      continue;
    }
    // A plain shape: the touch lands on the container that holds it.
    if (c.mouseEnabled()) return std::const_pointer_cast<DisplayObjectContainer>(
        std::static_pointer_cast<const DisplayObjectContainer>(c.shared_from_this()));
  }
  return nullptr;
}

std::vector<DisplayObjectPtr> chain(const DisplayObjectPtr& o) {
  std::vector<DisplayObjectPtr> out;
  for (DisplayObject* p = o.get(); p; p = p->parent()) {
    if (auto s = p->weak_from_this().lock()) out.push_back(s);
  }
  return out;
}

}  // namespace

std::string Stage::className() const { return "Stage"; }

void Stage::resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Event e(ev::kResize);
  dispatchEvent(e);
}

DisplayObjectPtr Stage::hitTarget(Point p) {
  if (auto t = targetIn(*this, p)) return t;
  return shared_from_this();
}

void Stage::dispatchTouch(const DisplayObjectPtr& target, const char* type) {
  Event e(type, true);
  e.data["stageX"] = pointer_.x;
  e.data["stageY"] = pointer_.y;
  target->dispatchEvent(e);
}

void Stage::updateRollOver(const DisplayObjectPtr& target) {
  auto old = overTarget_.lock();
  if (old == target) return;
  // Both chains start at the target and climb through its parents, holding strong references so
  // that handlers may remove objects meanwhile. Going from a.x to a.b sends roll-out to x and
  // roll-over to b; a is in both chains and hears nothing.
  const auto before = old ? chain(old) : std::vector<DisplayObjectPtr>{};
  const auto after = target ? chain(target) : std::vector<DisplayObjectPtr>{};
  // Set before the events go out, so a handler that moves the pointer compares against the new
  // target.
  overTarget_ = target;
  for (const auto& o : before)
    if (std::find(after.begin(), after.end(), o) == after.end()) {
      Event e(ev::kRollOut);
      o->dispatchEvent(e);
    }
  // Roll-over runs from the outermost new ancestor inwards, the reverse of roll-out.
  for (auto it = after.rbegin(); it != after.rend(); ++it)
    if (std::find(before.begin(), before.end(), *it) == before.end()) {
      Event e(ev::kRollOver);
      (*it)->dispatchEvent(e);
    }
}

void Stage::press(Point p) {
  if (down_) return;  // one pointer at a time
  pointer_ = p;
  down_ = true;
  auto target = hitTarget(p);
  pressTarget_ = target;
  updateRollOver(target);
  dispatchTouch(target, ev::kMouseDown);
}

void Stage::move(Point p) {
  pointer_ = p;
  followDrag();
  auto target = hitTarget(p);
  updateRollOver(target);
  dispatchTouch(target, ev::kMouseMove);
}

void Stage::release(Point p) {
  if (!down_) return;
  pointer_ = p;
  down_ = false;
  followDrag();
  auto target = hitTarget(p);
  dispatchTouch(target, ev::kMouseUp);
  auto pressed = pressTarget_.lock();
  pressTarget_.reset();
  // A click needs press and release on the same living object, and follows its mouse-up.
  if (pressed && pressed == target) dispatchTouch(target, ev::kClick);
}

void Stage::cancel() {
  if (!down_) return;
  down_ = false;
  pressTarget_.reset();
  // The release happened outside: the stage hears it, so drags end.
  dispatchTouch(shared_from_this(), ev::kMouseUp);
}

void Stage::startDrag(const DisplayObjectPtr& obj) {
  dragged_ = obj;
  if (!obj || !obj->parent()) return;
  const Point local = obj->parent()->globalToLocal(pointer_);
  // In the parent's coordinates: an object at x 50 grabbed at 40 keeps an offset of 10, so a
  // finger at 100 puts it at 110.
  dragOffset_ = {obj->x() - local.x, obj->y() - local.y};
}

void Stage::stopDrag() { dragged_.reset(); }

void Stage::followDrag() {
  auto obj = dragged_.lock();
  if (!obj || !obj->parent()) return;
  const Point local = obj->parent()->globalToLocal(pointer_);
  obj->setPosition(local.x + dragOffset_.x, local.y + dragOffset_.y);
}

}  // namespace rt
