/*
 * Repeats a cycle of probe, answer and timer: check() sends the probe, and answered() sets the
 * timer for the next check().
 */
#include "runtime/net/reachability.h"

#include "runtime/core/runtime.h"

namespace rt {

Reachability::Reachability(Runtime& runtime, std::string address, Report report)
    : runtime_(runtime), address_(std::move(address)), report_(std::move(report)) {}

void Reachability::start() {
  // A second start() during the wait would clear the pending timer's id, and stop() could no
  // longer cancel that timer.
  if (running_) return;
  running_ = true;
  check();
}

void Reachability::stop() {
  running_ = false;
  probe_.cancel();
  if (recheck_ != 0) runtime_.scheduler().cancel(recheck_);
  recheck_ = 0;
}

void Reachability::check() {
  recheck_ = 0;
  std::weak_ptr<int> alive = alive_;
  probe_ = runtime_.get<Http>().probe(address_, [this, alive](bool reachable, const std::string&) {
    if (!alive.expired()) answered(reachable);
  });
}

void Reachability::answered(bool reachable) {
  // Once stopped, no new timer may be set.
  if (!running_) return;
  recheck_ = runtime_.scheduler().schedule(
      runtime_.now() + kRecheckMs, [this] { check(); }, alive_);
  // Last: the report may stop or destroy the monitor.
  if (report_) report_(reachable);
}

}  // namespace rt
