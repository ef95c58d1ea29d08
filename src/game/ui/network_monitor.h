// The parents' overlay over everything while the app-info content loads:
// a wait view, a hint with a retry button while the maker's site cannot be
// reached, or the download's progress. It watches the site from the moment
// it is on the stage and dispatches "NetworkOK" once, when the site is
// first reachable. Hidden when made; only show() and hide() (and its close
// button) change its own visibility.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/controller/network_overlay.h"
#include "runtime/core/scheduler.h"
#include "runtime/core/text_field.h"

namespace rt {
class Reachability;
}

namespace game {

class NetworkMonitor : public NetworkOverlay {
 public:
  static constexpr std::int64_t kRetryWaitMs = 5000;

  NetworkMonitor();
  ~NetworkMonitor() override;
  // The run's overlay, made from the library on first use.
  static std::shared_ptr<NetworkMonitor> getInstance();

  void constructed() override;
  void setProgress(double loaded, double total) override;

  // The site was reached at least once.
  bool avaliable() const { return avaliable_; }
  bool watching() const;

  std::shared_ptr<rt::MovieClip> waitView() const { return child<rt::MovieClip>("waitView"); }
  std::shared_ptr<rt::MovieClip> hintView() const { return child<rt::MovieClip>("hintView"); }
  std::shared_ptr<rt::MovieClip> loadingProgressView() const { return child<rt::MovieClip>("loadingProgressView"); }
  std::shared_ptr<rt::MovieClip> closeButton() const { return child<rt::MovieClip>("btnClose"); }
  std::shared_ptr<rt::MovieClip> retryButton() const;
  std::shared_ptr<rt::TextField> progressText(const std::string& name) const;
  std::shared_ptr<rt::MovieClip> progressBar() const;

 private:
  void onAddedToStage(rt::Event&);
  void onClose(rt::Event&) { hide(); }
  void onRetry(rt::Event&);
  void onResize(rt::Record&) { layout(); }
  void onReport(bool reachable);
  void layout();
  void stopRetryTimer();

  bool avaliable_ = false;
  bool started_ = false;
  std::unique_ptr<rt::Reachability> watch_;
  rt::TimerId retryTimer_ = 0;
};

}  // namespace game
