// The parental gate in front of the parents' and the more-apps pages: a sum
// of two small numbers and five answers to tap. The right one opens the way
// a second later by calling the callback it was shown with; a wrong one
// shakes the question and asks a new one. It works on a view clip that it is
// given (btnBack, and content with txtAskParents, inputView and option1 to
// option5) and draws nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/controller/gate_question.h"
#include "runtime/core/container.h"
#include "runtime/core/error.h"
#include "runtime/core/scheduler.h"

namespace rt {
class Runtime;
}

namespace game {

class ScreenSolution;

class ParentCheck {
 public:
  static constexpr double kInputX = 970;
  static constexpr double kShakeX = 1137;
  static constexpr double kShakeLegSeconds = 0.1;
  static constexpr int kOpenDelayMs = 1000;
  static constexpr double kBackX = 119;
  static constexpr double kBackY = 113;

  explicit ParentCheck(rt::Runtime& runtime);
  ~ParentCheck();
  ParentCheck(const ParentCheck&) = delete;
  ParentCheck& operator=(const ParentCheck&) = delete;
  static ParentCheck& getInstance();

  // Takes the view: hides it, wires its buttons and lays it out now and on
  // every resize. A second view replaces the first.
  void init(const std::shared_ptr<rt::DisplayObjectContainer>& view);

  // Keeps the callback, asks a new question and shows the view. Once the
  // gate is passed, member is called on thisObj with the arguments (copied
  // now). A this-object held by a shared pointer is held weakly: if it is
  // gone by then, nothing is called. Throws rt::Error before init or for a
  // null this-object.
  template <class T, class M, class... A>
  requires std::is_member_function_pointer_v<M>
  void show(M member, T* thisObj, A&&... args) {
    if (!thisObj) throw rt::Error("ParentCheck::show needs the object to call the callback on");
    show([thisObj, member, stored = std::make_tuple(std::forward<A>(args)...)]() mutable {
      std::apply([&](auto&... a) { std::invoke(member, thisObj, a...); }, stored);
    });
  }
  template <class T, class M, class... A>
  requires std::is_member_function_pointer_v<M>
  void show(M member, const std::shared_ptr<T>& thisObj, A&&... args) {
    if (!thisObj) throw rt::Error("ParentCheck::show needs the object to call the callback on");
    std::weak_ptr<T> weak = thisObj;
    show([weak, member, stored = std::make_tuple(std::forward<A>(args)...)]() mutable {
      if (auto self = weak.lock()) std::apply([&](auto&... a) { std::invoke(member, self.get(), a...); }, stored);
    });
  }
  // The same with a callback that carries its object and arguments itself.
  void show(std::function<void()> callback);

  // Hides the view; a way already opened still calls its callback.
  void hide();

  const std::shared_ptr<rt::DisplayObjectContainer>& view() const { return view_; }
  const GateQuestion& question() const { return question_; }
  int answer() const { return question_.answer; }
  // Off for the second after a right answer and during the shake.
  bool takesTouches() const;

 private:
  void detach();
  void layout();
  void onResize(rt::Record&) { layout(); }
  void onOptionPress(rt::Event& e);
  void onBackClick(rt::Event&);
  void newQuestion();
  void openWay();
  void shake();
  void endShake();
  void setTouches(bool on);
  // Stops a pending opening and a running shake.
  void settle();

  std::shared_ptr<rt::DisplayObjectContainer> part(const char* name) const;
  std::shared_ptr<rt::DisplayObjectContainer> inputView() const;

  rt::Runtime& runtime_;
  ScreenSolution& screen_;
  std::shared_ptr<rt::DisplayObjectContainer> view_;
  GateQuestion question_;
  std::function<void()> callback_;
  rt::TimerId openTimer_ = 0;
  bool shaking_ = false;
  bool following_ = false;
};

}  // namespace game
