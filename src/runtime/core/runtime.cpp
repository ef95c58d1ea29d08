/*
 * Drives the clock, the frame loop and the queue of frame scripts. advanceTo() steps through due
 * timers and frames in time order, and runFrame() takes each frame through its phases. Timers,
 * touches and phases all go through call(), which logs what escapes and then flushes the queue.
 * The flushing_ flag makes nested calls leave that queue to the flush already under way.
 */
#include "runtime/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/core/event_types.h"

namespace rt {

namespace {

// Frames of a real-time caller that fell this far behind are skipped.
constexpr int kMaxFramesPerAdvance = 3;

}  // namespace

Runtime::Runtime(Options options)
    : stage_(std::make_shared<Stage>(options.width, options.height)), library_(*this), frameRate_(options.frameRate) {
  stage_->setRuntime(this);
}

Runtime::~Runtime() {
  // The tree goes first, while the services its objects use still exist.
  stage_->removeChildren();
  // Scripts and hooks go before the services their closures may use. Services then go newest
  // first, so one that fetched another in its constructor is destroyed before it.
  scripts_.clear();
  hooks_.clear();
  while (!services_.empty()) services_.pop_back();
}

MovieClipPtr Runtime::root() const {
  return stage_->numChildren() ? std::dynamic_pointer_cast<MovieClip>(stage_->getChildAt(0)) : nullptr;
}

void Runtime::setRoot(const MovieClipPtr& clip) { stage_->addChildAt(clip, 0); }

std::int64_t Runtime::frameTime(std::int64_t index) const {
  // Worked out from the index, so that rounding does not add up: at 24 frames a second the first
  // three are due at 41, 83 and 125.
  return static_cast<std::int64_t>(std::floor(static_cast<double>(index) * 1000.0 / frameRate_));
}

std::int64_t Runtime::nextFrameTime() const { return frameTime(frames_ + 1); }

void Runtime::advanceTo(std::int64_t t) {
  if (t < now_) return;
  for (;;) {
    const std::int64_t frameAt = nextFrameTime();
    const auto timerAt = scheduler_.nextDue();
    // Read afresh on each turn, as a timer may schedule another. On a tie the timer wins: with
    // both due at 83, it runs before the frame.
    if (timerAt && *timerAt <= frameAt && *timerAt <= t) {
      // An overdue timer runs at the current time; the clock does not go back for it.
      now_ = std::max(now_, *timerAt);
      runTimers(now_);
      continue;
    }
    if (frameAt > t) break;
    now_ = frameAt;
    runFrame();
  }
  now_ = t;
}

void Runtime::dropLateFrames(std::int64_t t) {
  // At 24 frames a second this is 125 ms. From frame 0 with t = 1000, the count skips to 20 and
  // the clock to 875, where frame 21 is due. Skipped frames are counted because due times follow
  // from the count.
  const auto slack = static_cast<std::int64_t>(kMaxFramesPerAdvance * 1000.0 / frameRate_);
  while (nextFrameTime() + slack < t) ++frames_;
  // The clock skips the stall too, so timers that fell due in it run once,
  // late, instead of replaying it tick by tick.
  now_ = std::max(now_, t - slack);
}

void Runtime::runFrames(int n) {
  for (int i = 0; i < n; ++i) advanceTo(nextFrameTime());
}

void Runtime::runTimers(std::int64_t t) {
  // Each timer is a call of its own, so an error in one does not hold up the rest.
  scheduler_.runDue(t, [this](const Scheduler::Callback& fn) { call(fn, "timer"); });
}

void Runtime::runFrame() {
  // Counted first, so that clips made during this frame carry its number and are held back in the
  // playhead phase.
  ++frames_;
  // 1. Hooks, then enter-frame listeners.
  call(
      [this] {
        // A copy, because hooks may add or remove hooks. One added now waits for the next frame;
        // the check below skips one removed earlier in this pass.
        auto hooks = hooks_;
        for (auto& [id, hook] : hooks) {
          const HookId hid = id;
          if (std::none_of(hooks_.begin(), hooks_.end(), [&](auto& h) { return h.first == hid; })) continue;
          call(hook, "frame hook");
        }
      },
      "frame hooks");
  call(
      [this] {
        Event fe(ev::kEnterFrame);
        frameEvents_.dispatchEvent(fe);
        // Collected with owning pointers before dispatch, so that listeners can change the tree
        // without disturbing the walk or freeing an object still to be called.
        std::vector<DisplayObjectPtr> listeners;
        if (stage_->hasEventListener(ev::kEnterFrame)) listeners.push_back(stage_);
        stage_->forEachDescendant([&](DisplayObject& d) {
          if (d.hasEventListener(ev::kEnterFrame))
            if (auto s = d.weak_from_this().lock()) listeners.push_back(s);
        });
        for (auto& l : listeners) {
          Event e(ev::kEnterFrame);
          l->dispatchEvent(e);
        }
      },
      "enter frame");
  // 2. and 3. Playheads, then their queued scripts.
  call(
      [this] {
        // Weak, so that this list does not keep alive clips that a parent's move removes.
        std::vector<std::weak_ptr<MovieClip>> clips;
        stage_->forEachDescendant([&](DisplayObject& d) {
          if (auto* c = dynamic_cast<MovieClip*>(&d); c && c->isPlaying())
            clips.push_back(std::static_pointer_cast<MovieClip>(c->shared_from_this()));
        });
        for (auto& w : clips) {
          auto c = w.lock();
          // Checked again here, because an earlier clip's move may have taken this one off the
          // stage.
          if (c && c->onStage() && c->bornInFrame() != frames_) c->advance();
        }
      },
      "advance");
  // 4. Draw.
  if (render_) call(render_, "render");
}

void Runtime::call(const std::function<void()>& fn, std::string_view what) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportError(what, e.what());
  } catch (...) {
    reportError(what, "unknown error");
  }
  // Also reached after an error, so clips made before the failure still get their first-frame
  // scripts.
  if (!flushing_) flushScripts();
}

void Runtime::reportError(std::string_view what, std::string_view message) {
  log("error in " + std::string(what) + ": " + std::string(message));
}

void Runtime::queueScript(const std::weak_ptr<MovieClip>& clip, int frame, unsigned entry) {
  scripts_.push_back({clip, frame, entry});
}

void Runtime::runScriptsFrom(std::size_t mark) {
  // Scripts may queue more (clips they make); those run in the same pass.
  const bool outer = !flushing_;
  flushing_ = true;
  while (scripts_.size() > mark) {
    QueuedScript s = scripts_[mark];
    // Taken out before it runs, since the script may grow the queue or start a nested run. With
    // two queued and mark 1, only the second runs and the first waits.
    scripts_.erase(scripts_.begin() + static_cast<std::ptrdiff_t>(mark));
    if (auto clip = s.clip.lock()) {
      try {
        clip->runQueuedScript(s.frame, s.entry);
      } catch (const std::exception& e) {
        reportError("frame script of " + clip->className() + " frame " + std::to_string(s.frame), e.what());
      } catch (...) {
        reportError("frame script of " + clip->className(), "unknown error");
      }
    }
  }
  if (outer) flushing_ = false;
}

Runtime::HookId Runtime::addFrameHook(std::function<void()> hook) {
  // Ids are not reused, so removing a hook twice cannot hit a newer one.
  const HookId id = nextHook_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

void Runtime::removeFrameHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](auto& h) { return h.first == id; }), hooks_.end());
}

void Runtime::trace(std::string_view kind, std::string_view text) {
  if (!traceSink_) return;
  std::string line = std::to_string(now_);
  line += ' ';
  line += kind;
  line += ' ';
  line += text;
  traceSink_(line);
}

void Runtime::press(Point p) {
  // A handler's error is logged instead of reaching the window code, and clips it makes get their
  // first-frame scripts before this returns, unless a flush is already running.
  call([&] { stage_->press(p); }, "touch");
}
void Runtime::move(Point p) {
  call([&] { stage_->move(p); }, "touch");
}
void Runtime::release(Point p) {
  call([&] { stage_->release(p); }, "touch");
}
void Runtime::cancelTouch() {
  call([&] { stage_->cancel(); }, "touch");
}
void Runtime::resize(int width, int height) {
  call([&] { stage_->resize(width, height); }, "resize");
}
void Runtime::activate() {
  // Goes to listeners on the stage, not to those of frameEvents().
  call([&] { stage_->dispatchEvent(ev::kActivate); }, "activate");
}
void Runtime::deactivate() {
  call([&] { stage_->dispatchEvent(ev::kDeactivate); }, "deactivate");
}

}  // namespace rt
