// Display objects with ordered children; index 0 is drawn at the bottom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/display_object.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Adding a child that has a parent takes it out of that parent first.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  // Returns the removed child, or null when it is not a child of this one.
  DisplayObjectPtr removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();
  // Moves a child to the top of its siblings.
  void raiseChild(const DisplayObject* child);
  bool setChildIndex(const DisplayObject* child, int index);

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObjectPtr getChildAt(int index) const;
  // First match in child order, or null.
  DisplayObjectPtr getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;
  // True for the object itself and any descendant.
  bool contains(const DisplayObject* obj) const;
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  template <class T>
  std::shared_ptr<T> child(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // Stops every clip in this subtree, this one included.
  void stopAll();
  // Pre-order walk over the descendants (not this object).
  void forEachDescendant(const std::function<void(DisplayObject&)>& fn) const;

  bool isInteractive() const override { return true; }
  std::string className() const override;

 private:
  void attach(DisplayObjectPtr child, std::size_t index);
  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
};

// A container without a timeline.
class Sprite : public DisplayObjectContainer {};

}  // namespace rt
