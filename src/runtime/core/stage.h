// The top of the display tree: its size in device pixels, the pointer and
// the touch routing. One pointer at a time: a second finger is ignored until
// the first is lifted.
#pragma once

#include <memory>

#include "runtime/core/container.h"

namespace rt {

class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height) : width_(width), height_(height) {}

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  // Sends "resize" when the size changes.
  void resize(int width, int height);

  Point pointer() const { return pointer_; }
  bool pointerDown() const { return down_; }

  // The topmost object that a touch at this stage point lands on: hidden
  // objects, objects with mouseEnabled off and children of containers with
  // mouseChildren off are passed over; an object at scale 0 is never hit.
  DisplayObjectPtr hitTarget(Point stagePoint);

  // Touch input in stage pixels. A release with no press before it is
  // ignored; cancel() ends a press wherever the pointer went (a release
  // outside the window).
  void press(Point p);
  void move(Point p);
  void release(Point p);
  void cancel();

  // The platform drag: the object follows the finger, keeping the offset it
  // had when the drag began.
  void startDrag(const DisplayObjectPtr& obj);
  void stopDrag();

  std::string className() const override;

 private:
  void dispatchTouch(const DisplayObjectPtr& target, const char* type);
  void updateRollOver(const DisplayObjectPtr& target);
  void followDrag();

  int width_;
  int height_;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<DisplayObject> pressTarget_;
  std::weak_ptr<DisplayObject> overTarget_;
  std::weak_ptr<DisplayObject> dragged_;
  Point dragOffset_;
};

}  // namespace rt
