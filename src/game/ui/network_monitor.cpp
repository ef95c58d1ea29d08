/*
 * Drives an overlay that switches between a wait view, a hint with a retry button and a download
 * progress view. Joining the stage builds a reachability watch whose reports land in onReport: a
 * failure shows the hint, a success stops the watch, shows the progress and dispatches kNetworkOK.
 * A click on retry swaps the hint for the wait view and schedules a timer that swaps them back
 * unless a success cancels it first. The views are looked up by name when needed, and a missing
 * one is skipped.
 */
#include "game/ui/network_monitor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/controller/screen_solution.h"
#include "game/core/clip_self.h"
#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/net/reachability.h"
#include "runtime/platform/settings.h"

namespace game {

namespace {

// Whole numbers below 1e15 in size print without fraction or exponent: 2048.0 gives 2048. Others
// get the shortest text that reads back as the same value. The finite test comes first because
// converting an infinity to long long is undefined.
std::string numberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

void setShown(const std::shared_ptr<rt::DisplayObject>& obj, bool shown) {
  if (obj) obj->setVisible(shown);
}

}  // namespace

NetworkMonitor::NetworkMonitor() = default;
NetworkMonitor::~NetworkMonitor() { stopRetryTimer(); }

std::shared_ptr<NetworkMonitor> NetworkMonitor::getInstance() {
  auto monitor = std::dynamic_pointer_cast<NetworkMonitor>(NetworkOverlay::getInstance());
  // The cast gives null when the overlay is of another class, so callers get an error here rather
  // than a null pointer.
  if (!monitor) throw rt::Error("the asset library's \"NetworkMonitor\" is not bound to its class");
  return monitor;
}

std::shared_ptr<rt::MovieClip> NetworkMonitor::retryButton() const {
  auto hint = hintView();
  return hint ? hint->child<rt::MovieClip>("retryBtn") : nullptr;
}

std::shared_ptr<rt::TextField> NetworkMonitor::progressText(const std::string& name) const {
  auto view = loadingProgressView();
  return view ? view->child<rt::TextField>(name) : nullptr;
}

std::shared_ptr<rt::MovieClip> NetworkMonitor::progressBar() const {
  auto view = loadingProgressView();
  return view ? view->child<rt::MovieClip>("progressBar") : nullptr;
}

bool NetworkMonitor::watching() const { return watch_ && watch_->running(); }

void NetworkMonitor::constructed() {
  setVisible(false);
  setShown(hintView(), false);
  setShown(loadingProgressView(), false);
  for (const char* name : {"loadedTxt", "totalTxt"})
    if (auto t = progressText(name)) t->setText("");
  if (auto t = progressText("progressTxt")) t->setText("0%");
  if (auto bar = progressBar()) bar->gotoAndStop(1);
  const auto self = selfOf(this);
  if (auto close = closeButton()) {
    close->setButtonMode(true);
    close->listen(rt::ev::kClick, self, &NetworkMonitor::onClose);
  }
  // For a clip already on the stage the added event has passed, so its handler is run by hand.
  if (onStage()) {
    rt::Event e(rt::ev::kAddedToStage);
    onAddedToStage(e);
  } else {
    listen(rt::ev::kAddedToStage, self, &NetworkMonitor::onAddedToStage);
  }
}

void NetworkMonitor::onAddedToStage(rt::Event&) {
  if (started_) return;
  started_ = true;
  const auto self = selfOf(this);
  unlisten(rt::ev::kAddedToStage, self, &NetworkMonitor::onAddedToStage);
  rt::Runtime& run = *runtime();
  // The watch belongs to this object, so its callback holds a weak pointer: a strong one would
  // form a cycle that keeps both alive.
  std::weak_ptr<NetworkMonitor> weak = self;
  watch_ =
      std::make_unique<rt::Reachability>(run, run.get<rt::Settings>().values().siteAddress, [weak](bool reachable) {
        if (auto monitor = weak.lock()) monitor->onReport(reachable);
      });
  layout();
  ScreenSolution::getInstance().addListener(self, &NetworkMonitor::onResize);
  if (auto retry = retryButton()) {
    retry->setButtonMode(true);
    retry->listen(rt::ev::kClick, self, &NetworkMonitor::onRetry);
  }
  // Started last, so that a report finds the layout and the retry listener in place.
  watch_->start();
}

void NetworkMonitor::onReport(bool reachable) {
  if (!reachable) {
    setShown(hintView(), true);
    setShown(waitView(), false);
    return;
  }
  avaliable_ = true;
  // A retry timer left pending would bring the hint back over the progress view.
  stopRetryTimer();
  watch_->stop();
  setShown(hintView(), false);
  setShown(waitView(), false);
  setShown(loadingProgressView(), true);
  dispatchEvent(kNetworkOK);
}

// Starts no check of its own: the watch keeps running, and the wait view stays until a report
// arrives or kRetryWaitMs has passed.
void NetworkMonitor::onRetry(rt::Event&) {
  setShown(hintView(), false);
  setShown(waitView(), true);
  stopRetryTimer();
  std::weak_ptr<NetworkMonitor> weak = selfOf(this);
  rt::Runtime& run = *runtime();
  retryTimer_ = run.scheduler().schedule(
      run.now() + kRetryWaitMs,
      [weak] {
        auto monitor = weak.lock();
        if (!monitor) return;
        // The timer has fired, so its id is dropped before stopRetryTimer could pass it to cancel.
        monitor->retryTimer_ = 0;
        setShown(monitor->waitView(), false);
        setShown(monitor->hintView(), true);
      },
      weak);
}

void NetworkMonitor::stopRetryTimer() {
  if (retryTimer_ != 0 && runtime()) runtime()->scheduler().cancel(retryTimer_);
  retryTimer_ = 0;
}

void NetworkMonitor::setProgress(double loaded, double total) {
  if (auto t = progressText("loadedTxt")) t->setText(numberText(loaded));
  // Written as a negation so that NaN counts as unknown too, like zero and negative totals. The
  // percentage and the bar then keep what they last showed.
  if (!(total > 0)) {
    // Unknown total: a percentage would be a guess.
    if (auto t = progressText("totalTxt")) t->setText("");
    return;
  }
  if (auto t = progressText("totalTxt")) t->setText("/" + numberText(total));
  // Halves round up; more than the total (a server that said too little)
  // still reads as 100.
  const int percent = static_cast<int>(std::clamp(std::floor(loaded / total * 100 + 0.5), 0.0, 100.0));
  if (auto t = progressText("progressTxt")) t->setText(std::to_string(percent) + "%");
  // Frames count from 1, so 0% shows frame 1; a bar with fewer than 100 frames stops at its last
  // one.
  if (auto bar = progressBar()) bar->gotoAndStop(std::clamp(percent, 1, bar->totalFrames()));
}

void NetworkMonitor::layout() {
  const auto& fit = ScreenSolution::getInstance();
  if (auto close = closeButton()) {
    close->setScale(fit.scale);
    close->setPosition(90 * fit.scale, 86 * fit.scale);
  }
  if (auto bg = getChildByName("bg")) {
    bg->setScaleX(fit.scaleX);
    bg->setScaleY(fit.scaleY);
    bg->setPosition(fit.curW / 2, fit.curH / 2);
  }
  for (const char* name : {"loadingProgressView", "hintView", "waitView"})
    if (auto view = getChildByName(name)) {
      view->setScale(fit.scale);
      view->setPosition(fit.curW / 2, fit.curH / 2);
    }
}

}  // namespace game
