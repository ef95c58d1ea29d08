// The platform layer's root: stage, asset library, scheduler, the frame loop
// and the trace. Services (tweens, sound, device, ...) are created on first
// use with get<S>() and live as long as the runtime.
//
// Frame-phase order, once per displayed frame:
//   1. frame hooks (the tween engine and frame-driven delayed calls first,
//      in the order they were added), then "enterFrame" to frameEvents() and
//      to every object of the stage's tree that listens (tree order);
//   2. every playing clip of the stage's tree moves one frame, parents
//      before children, building and removing timeline children; clips made
//      during this frame do not move yet;
//   3. the frame scripts queued by phase 2 run, in queue order;
//   4. the render hook draws the frame.
// Between frames, everything the scheduler holds that is due runs in due
// order; timers due at a frame's time run before that frame. Every top-level
// call (a timer, a touch, a phase) ends by running the first-frame scripts
// of the clips it made. An error that escapes one of them is written to the
// development log and the loop goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/library.h"
#include "runtime/core/scheduler.h"
#include "runtime/core/stage.h"

namespace rt {

class Runtime {
 public:
  struct Options {
    int width = 1920;
    int height = 1080;
    double frameRate = 24;
  };

  Runtime() : Runtime(Options{}) {}
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() { return stage_; }
  Library& library() { return library_; }
  Scheduler& scheduler() { return scheduler_; }

  // The main clip: the stage's bottom child, or null.
  MovieClipPtr root() const;
  void setRoot(const MovieClipPtr& clip);

  // Makes a runtime object of a plain class (Shape, Sprite, TextField, or a
  // class of the game) bound to this runtime.
  template <class T, class... Args>
  std::shared_ptr<T> make(Args&&... args) {
    auto obj = std::make_shared<T>(std::forward<Args>(args)...);
    obj->setRuntime(this);
    return obj;
  }

  // Clock: whole milliseconds since the start.
  std::int64_t now() const { return now_; }
  double frameRate() const { return frameRate_; }
  std::int64_t framesRun() const { return frames_; }
  // Due time of the next displayed frame.
  std::int64_t nextFrameTime() const;
  // Runs timers and frames due up to t (t never goes back).
  void advanceTo(std::int64_t t);
  // For a real-time caller that fell behind (a stall, a debugger): the frames
  // it missed are dropped instead of being run in a burst, and the clock
  // moves past them, so what fell due meanwhile runs late, once.
  void dropLateFrames(std::int64_t t);
  void advanceBy(std::int64_t ms) { advanceTo(now_ + ms); }
  // Advances to the n-th next frame and runs it.
  void runFrames(int n);

  // Top-level call: runs fn, reports what escapes it, then runs pending
  // first-frame scripts.
  void call(const std::function<void()>& fn, std::string_view what = "call");
  void reportError(std::string_view what, std::string_view message);

  // First-frame scripts of clips made by the library.
  void queueScript(const std::weak_ptr<MovieClip>& clip, int frame, unsigned entry);
  std::size_t scriptMark() const { return scripts_.size(); }
  // Runs the queued scripts from mark on (those a goto's new children queued).
  void runScriptsFrom(std::size_t mark);
  void flushScripts() { runScriptsFrom(0); }

  using HookId = std::uint64_t;
  HookId addFrameHook(std::function<void()> hook);
  void removeFrameHook(HookId id);
  EventDispatcher& frameEvents() { return frameEvents_; }
  void setRenderHook(std::function<void()> hook) { render_ = std::move(hook); }

  // Trace lines "TIME KIND TEXT": the development log is kind "log".
  void setTraceSink(std::function<void(const std::string&)> sink) { traceSink_ = std::move(sink); }
  void trace(std::string_view kind, std::string_view text);
  void log(std::string_view text) { trace("log", text); }

  // Touch and app events from the window or the headless driver.
  void press(Point p);
  void move(Point p);
  void release(Point p);
  void cancelTouch();
  void resize(int width, int height);
  void activate();
  void deactivate();

  template <class S>
  S& get() {
    const std::type_index key(typeid(S));
    for (auto& [type, ptr] : services_)
      if (type == key) return *static_cast<S*>(ptr.get());
    auto service = std::make_shared<S>(*this);
    S& ref = *service;
    services_.emplace_back(key, std::move(service));
    return ref;
  }
  template <class S>
  bool has() const {
    for (auto& [type, ptr] : services_)
      if (type == std::type_index(typeid(S))) return true;
    return false;
  }

 private:
  struct QueuedScript {
    std::weak_ptr<MovieClip> clip;
    int frame;
    unsigned entry;
  };
  void runFrame();
  void runTimers(std::int64_t t);
  std::int64_t frameTime(std::int64_t index) const;

  std::shared_ptr<Stage> stage_;
  Library library_;
  Scheduler scheduler_;
  EventDispatcher frameEvents_;
  std::vector<std::pair<HookId, std::function<void()>>> hooks_;
  HookId nextHook_ = 1;
  std::function<void()> render_;
  std::function<void(const std::string&)> traceSink_;
  std::vector<QueuedScript> scripts_;
  bool flushing_ = false;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
  std::int64_t now_ = 0;
  std::int64_t frames_ = 0;  // frames run; frame k is due at frameTime(k)
  double frameRate_;
};

}  // namespace rt
