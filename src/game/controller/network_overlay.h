// What the app-info loading asks of the network overlay that ui/ draws
// (NetworkMonitor): its two events, show() and the download's progress. The
// run's overlay is the library's "NetworkMonitor", made on first use.
#pragma once

#include <memory>

#include "runtime/core/movie_clip.h"

namespace game {

class NetworkOverlay : public rt::MovieClip {
 public:
  static constexpr const char kNetworkOK[] = "NetworkOK";
  // Nothing sends it yet; ExternalResManager forgets the page asked for on it.
  static constexpr const char kNetworkClose[] = "NetworkClose";

  // The run's overlay; an rt::Error when the library's "NetworkMonitor" is
  // not bound to an overlay class.
  static std::shared_ptr<NetworkOverlay> getInstance();

  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Shows loaded of total bytes; a total of 0 or less (unknown) shows the
  // bytes only and leaves the percentage as it was.
  virtual void setProgress(double loaded, double total) = 0;
};

}  // namespace game
