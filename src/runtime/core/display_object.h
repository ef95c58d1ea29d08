// The base of the display tree. Objects are shared (std::shared_ptr) and may
// outlive the code that placed them: a frame script may remove its own clip,
// a handler may destroy the screen that registered it. The parent owns its
// children; a child knows its parent only as a plain pointer that the parent
// clears when the child leaves it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/event.h"
#include "runtime/core/geom.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
class Runtime;

struct GlowFilter {
  std::uint32_t color = 0xFFFF00;
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // The library class the object was made from ("Shape", "Sprite",
  // "TextField" or "MovieClip" for plain runtime objects).
  virtual std::string className() const;
  void setClassName(std::string name) { className_ = std::move(name); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }  // degrees, kept as set
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v) { x_ = v; }
  void setY(double v) { y_ = v; }
  void setPosition(double x, double y) {
    x_ = x;
    y_ = y;
  }
  void setScaleX(double v) { scaleX_ = v; }
  void setScaleY(double v) { scaleY_ = v; }
  void setScale(double v) { scaleX_ = scaleY_ = v; }
  void setRotation(double v) { rotation_ = v; }
  void setAlpha(double v) { alpha_ = v; }
  void setVisible(bool v) { visible_ = v; }

  // Size in the parent's units, transform included.
  double width() const;
  double height() const;
  // Change the scale so that the size in the parent's units becomes v; does
  // nothing for an object without extent.
  void setWidth(double v);
  void setHeight(double v);

  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }

  // Still art under this object may be drawn once into a pixel cache and
  // placed at whole pixels from then on (see render/still_art.h).
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

  const std::optional<GlowFilter>& glow() const { return glow_; }
  void setGlow(std::optional<GlowFilter> g) { glow_ = g; }

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage when the object is on the stage's tree, else null.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  Runtime* runtime() const { return runtime_; }
  void setRuntime(Runtime* rt) { runtime_ = rt; }

  // Open per-object properties; an unset one reads as null.
  const Record& prop(const std::string& key) const;
  void setProp(const std::string& key, Record value) { props_[key] = std::move(value); }
  bool hasProp(const std::string& key) const { return props_.contains(key); }
  // Null, false, 0 and unset all read as false.
  bool propTrue(const std::string& key) const;
  double propNumber(const std::string& key, double fallback = 0) const;
  std::string propText(const std::string& key) const;

  Matrix localMatrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }
  // From this object's space to the space of its top ancestor (the stage
  // when on stage).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const;
  // A singular transform on the chain maps every point to (0, 0).
  Point globalToLocal(Point p) const;
  // From this object's space into other's space, through the top space.
  Point localTo(const DisplayObject& other, Point p) const;

  // Axis-aligned bounds of the object and its descendants (hidden ones
  // included) in targetSpace's coordinates; null means the object's own
  // space. An object without content is a zero-size rectangle at its
  // registration point.
  Rect getBounds(const DisplayObject* targetSpace) const;
  Rect getBounds(const DisplayObject& targetSpace) const { return getBounds(&targetSpace); }
  Rect stageBounds() const;
  // Stage-space bounds overlap (positive area).
  bool hitTestObject(const DisplayObject& other) const;
  // Stage point inside the stage-space bounds (edges included).
  bool hitTestPoint(Point stagePoint) const;

  // The finger's last position in this object's space.
  Point mousePosition() const;
  double mouseX() const { return mousePosition().x; }
  double mouseY() const { return mousePosition().y; }

  // Bubbling events travel from the target up to the top ancestor; the path
  // is fixed when the dispatch starts.
  void dispatchEvent(Event& event) override;
  using EventDispatcher::dispatchEvent;

  // Takes touches as a target (containers and text fields do, shapes pass
  // the touch to their parent).
  virtual bool isInteractive() const { return false; }
  // Own drawn content (not children) in own space.
  virtual std::optional<Rect> contentBounds() const { return std::nullopt; }
  // Own drawn content under a point in own space.
  virtual bool hitContent(Point) const { return false; }

 protected:
  ErrorSink errorSink() const override;

 private:
  friend class DisplayObjectContainer;
  // Bounds in own space, or none when neither it nor a descendant has content.
  std::optional<Rect> boundsIn(const Matrix& toTarget) const;

  std::string name_;
  std::string className_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool buttonMode_ = false;
  bool cacheAsBitmap_ = false;
  std::optional<GlowFilter> glow_;
  DisplayObjectContainer* parent_ = nullptr;
  Runtime* runtime_ = nullptr;
  Record props_ = Record::object();
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
