// Keeps one display object anchored under the screen fitting: in
// proportion to the screen (TYPE_AUTO) or at a scaled distance from a design
// coordinate such as an edge (TYPE_RELATIVE). The anchor works while its
// target is on the stage and ends for good when the target leaves it.
#pragma once

#include <memory>

#include "runtime/core/display_object.h"

namespace game {

class AutoResize : public std::enable_shared_from_this<AutoResize> {
 public:
  static constexpr int TYPE_AUTO = 1;
  static constexpr int TYPE_RELATIVE = 2;

  // Made through create(), so that its listeners can hold it weakly.
  static std::shared_ptr<AutoResize> create(const std::shared_ptr<rt::DisplayObject>& target);
  ~AutoResize();

  void setXPolicy(int type, double reference = 0) {
    xType_ = type;
    rX_ = reference;
  }
  void setYPolicy(int type, double reference = 0) {
    yType_ = type;
    rY_ = reference;
  }
  void setAutoScale(bool v) { autoScale_ = v; }
  void setSPoint(double x, double y);
  void update();
  void update(rt::Record&) { update(); }
  void destroy();
  bool active() const { return !target_.expired(); }

 private:
  explicit AutoResize(const std::shared_ptr<rt::DisplayObject>& target);
  void start();
  void onAdded(rt::Event&);
  void onRemoved(rt::Event&);

  std::weak_ptr<rt::DisplayObject> target_;
  double sX_ = 0, sY_ = 0;
  int xType_ = TYPE_AUTO, yType_ = TYPE_AUTO;
  double rX_ = 0, rY_ = 0;
  bool autoScale_ = true;
  double baseScaleX_ = 1, baseScaleY_ = 1;
  bool following_ = false;
};

}  // namespace game
