/*
 * Keeps the child lists and parent links of a display tree in step and tells objects when they
 * enter or leave the stage. A container shares ownership of its children, while the link to the
 * parent is a plain back pointer. New children go through attach, which first takes them from
 * their old parent with removeChild. Stage events run handlers that may change the tree, so the
 * added event is sent once linking is complete and the removed event while the child is still
 * linked.
 */
#include "runtime/core/container.h"

#include <algorithm>

#include "runtime/core/event_types.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/stage.h"

namespace rt {

namespace {

// Sends a stage event to an object and each of its descendants. The list is
// taken first, so handlers that change the tree do not change who is told.
void broadcastStageEvent(DisplayObject& top, const char* type) {
  std::vector<std::shared_ptr<DisplayObject>> targets;
  // The shared pointers keep the targets alive while handlers run. An object not held by a shared
  // pointer yields null here and is skipped below.
  targets.push_back(top.weak_from_this().lock());
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&top))
    c->forEachDescendant([&](DisplayObject& d) { targets.push_back(d.weak_from_this().lock()); });
  for (auto& t : targets) {
    if (!t || !t->hasEventListener(type)) continue;
    Event e(type);
    t->dispatchEvent(e);
  }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
  // A child may outlive its container when others hold it, and must not keep a pointer to freed
  // memory.
  for (auto& c : children_) c->parent_ = nullptr;
}

std::string DisplayObjectContainer::className() const {
  const std::string n = DisplayObject::className();
  return n == "DisplayObject" ? "Sprite" : n;
}

void DisplayObjectContainer::attach(DisplayObjectPtr child, std::size_t index) {
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped only after the removal above, whose handlers may have changed this list.
  index = std::min(index, children_.size());
  child->parent_ = this;
  if (!child->runtime()) child->setRuntime(runtime());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  if (onStage()) broadcastStageEvent(*child, ev::kAddedToStage);
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  if (!child || child.get() == this) return child;
  // A child already here is only reordered, so no stage events are sent.
  if (child->parent_ == this) {
    raiseChild(child.get());
    return child;
  }
  attach(child, children_.size());
  return child;
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  if (!child || child.get() == this) return child;
  if (child->parent_ == this) {
    setChildIndex(child.get(), index);
    return child;
  }
  // A negative index becomes 0 before the cast; otherwise it would wrap to a huge value and attach
  // would put the child last.
  attach(child, static_cast<std::size_t>(std::max(index, 0)));
  return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Holds the object through the handlers and the erase, as the list may have its last reference.
  DisplayObjectPtr keep = *it;
  if (onStage()) {
    broadcastStageEvent(*keep, ev::kRemovedFromStage);
    // A handler may have moved it already.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it == children_.end()) return keep;
  }
  children_.erase(it);
  keep->parent_ = nullptr;
  return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
  auto c = getChildAt(index);
  return c ? removeChild(c.get()) : nullptr;
}

// Each turn reads the list afresh, since removal handlers may change it.
void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

void DisplayObjectContainer::raiseChild(const DisplayObject* child) { setChildIndex(child, numChildren() - 1); }

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return false;
  DisplayObjectPtr keep = *it;
  children_.erase(it);
  // The index counts places after the child has been taken out, so it is the final position: in A,
  // B, C, moving A to 2 leaves B, C and gives B, C, A.
  const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(children_.size())));
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(i), keep);
  return true;
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// With duplicate names the lowest index wins; null when none matches.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// Climbs from the object through its parents, so a container contains itself and null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

void DisplayObjectContainer::stopAll() {
  // The walk below covers descendants only, so this object is stopped separately.
  if (auto* self = dynamic_cast<MovieClip*>(this)) self->stop();
  forEachDescendant([](DisplayObject& d) {
    if (auto* clip = dynamic_cast<MovieClip*>(&d)) clip->stop();
  });
}

// Calls fn on a child before that child's own children. It iterates the live lists, so fn must not
// add or remove children in them.
void DisplayObjectContainer::forEachDescendant(const std::function<void(DisplayObject&)>& fn) const {
  for (const auto& c : children_) {
    fn(*c);
    if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) cc->forEachDescendant(fn);
  }
}

}  // namespace rt
