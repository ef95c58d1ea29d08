// Fetches, once a run, the app-info configuration from the maker's app-info
// service and then the resource clip whose named children are the pictures
// of the cross-promotion tiles. Waits for the network monitor to find the
// site reachable, shows the downloads' progress in it and retries every
// failed download kRetryMs later, for ever. A configuration that does not
// parse, or whose tiles name apps missing from its `info`, ends loading for
// the run.
//
// The resource clip is an asset-library document (assets/FORMAT.md) read
// into a library of its own that binds no class, so nothing in it runs; it
// must define kResourceSymbol and holds pictures only (no sounds). A
// document that does not validate counts as a failed download.
//
// The overlay, the parental gate and the pages join through hooks that they
// register; while one is missing, what would reach it is logged instead.
// The pages are only ever opened through the gate.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/core/event.h"
#include "runtime/core/library.h"
#include "runtime/core/scheduler.h"
#include "runtime/net/http.h"

namespace rt {
class Runtime;
}

namespace game {

class NetworkOverlay;

// One cross-promotion tile's content: the configuration's own record, so
// every caller sees the same entry.
struct CrossPromoEntry {
  std::string id;
  std::string viewName;  // the resource clip's child that shows it
  std::string link;      // the store link, from the configuration's `info`
  // The picture once the resource clip has arrived; null before, and when
  // the clip has no child of that name.
  std::shared_ptr<rt::DisplayObject> view;
};
using CrossPromoEntries = std::vector<std::shared_ptr<CrossPromoEntry>>;

class ExternalResManager {
 public:
  static constexpr std::int64_t kRetryMs = 10000;
  static constexpr const char kRequestPath[] =
      "/appinfo/getinfo/?version=2&orien=#ORIEN#&app_id=#APP_ID#&platform=#PLATFORM#&_cache=#CACHE#";
  static constexpr const char kPlatform[] = "huawei";
  static constexpr const char kResourceSymbol[] = "ResourceClip";
  static constexpr const char kParentCenter[] = "parentCenter";
  static constexpr const char kGameCenter[] = "gameCenter";

  // The gate calls back with the page it was opened for once it is passed.
  using GateCallback = std::function<void(const std::string& page)>;
  using GateOpener = std::function<void(GateCallback callback, const std::vector<std::string>& args)>;

  explicit ExternalResManager(rt::Runtime& runtime);
  ~ExternalResManager();
  ExternalResManager(const ExternalResManager&) = delete;
  ExternalResManager& operator=(const ExternalResManager&) = delete;
  static ExternalResManager& getInstance();

  // Puts the content layer, with the network monitor, on top of container
  // and waits for the network. Once a run; a second call is logged.
  void init(const std::shared_ptr<rt::DisplayObjectContainer>& container);

  bool isResReady() const { return isResReady_; }
  const std::string& curAppId() const { return curAppId_; }
  int loadStep() const { return loadStep_; }
  int cpCount() const { return cpCount_; }
  const std::string& waitAction() const { return waitAction_; }
  // True once loading has ended without the content (a bad configuration).
  bool loadingEnded() const { return ended_; }
  // The parsed configuration; null until it has arrived.
  const rt::Record& config() const { return config_; }
  // The request address with all but "#CACHE#" filled in.
  const std::string& requestAddress() const { return requestAddress_; }
  std::shared_ptr<rt::DisplayObjectContainer> contentLayer() const { return layer_; }
  std::shared_ptr<rt::MovieClip> resourceClip() const { return resourceClip_; }
  // The library the resource clip was read into, for fresh copies of its
  // pictures; null until it has arrived.
  std::shared_ptr<rt::Library> resourceLibrary() const { return resources_; }

  // The next count entries of the rotation, repeating when there are fewer;
  // empty while there are none.
  CrossPromoEntries getCrossPromoConfig(int count = 5);
  // The configuration's keys as they stand; null before it has arrived or
  // where it lacks them.
  rt::Record getCoversConfig() const { return key("covers"); }
  rt::Record getAppsConfig() const { return key("apps"); }
  rt::Record getRateURL() const { return key("rate"); }
  rt::Record getParentMessageConfig() const { return key("parentMessage"); }
  rt::Record getMovieSetting() const { return key("movieSetting"); }
  rt::Record getMoviesConfig() const { return key("movies"); }

  // The entries to the pages: the network monitor while the content is
  // loading, else the parental gate, which opens the page once passed.
  void showParentCenter() { showPage(kParentCenter); }
  void showMoreApps() { showPage(kGameCenter); }
  void clearWait() { waitAction_.clear(); }

  // Where the overlay and the pages join. Called when the resource clip has
  // arrived (the cross-promotion overlay lays out its tiles if it is on the
  // display tree).
  void setResourcesReadyHook(std::function<void()> hook) { resourcesReady_ = std::move(hook); }
  void setGateOpener(GateOpener opener) { gate_ = std::move(opener); }
  // page: kParentCenter or kGameCenter.
  void setPageOpener(const std::string& page, std::function<void()> opener) { pages_[page] = std::move(opener); }

  // Reads a resource-clip document into library (which must bind no class)
  // and makes its kResourceSymbol. Throws rt::Error naming source and the
  // symbol or sound at fault; the library is unchanged then.
  static std::shared_ptr<rt::MovieClip> loadResourceClip(rt::Library& library, const std::string& text,
                                                         const std::string& source);

 private:
  void onNetworkOK(rt::Event&);
  void onNetworkClose(rt::Event&) { waitAction_.clear(); }
  void requestConfig();
  void requestResources();
  void onFailed(const std::string& what, const std::string& reason);
  void onConfig(const std::string& text);
  void onResources(const std::string& text);
  void endLoading(const std::string& why);
  void showPage(const std::string& page);
  void onGatePassed(const std::string& page);
  void setProgress(std::uint64_t loaded, std::optional<std::uint64_t> total);
  rt::Record key(const char* name) const;

  rt::Runtime& runtime_;
  std::weak_ptr<rt::DisplayObjectContainer> container_;
  std::shared_ptr<rt::DisplayObjectContainer> layer_;
  std::weak_ptr<NetworkOverlay> monitor_;
  bool started_ = false;
  bool isResReady_ = false;
  bool ended_ = false;
  std::string curAppId_;
  int loadStep_ = 0;
  int cpCount_ = 0;
  std::string waitAction_;
  std::string requestAddress_;
  rt::Record config_;
  CrossPromoEntries thumbs_;
  std::string resURL_;
  std::shared_ptr<rt::Library> resources_;
  std::shared_ptr<rt::MovieClip> resourceClip_;
  rt::HttpRequest request_;
  rt::TimerId retry_ = 0;
  std::function<void()> resourcesReady_;
  GateOpener gate_;
  std::map<std::string, std::function<void()>> pages_;
  // Ties callbacks and timers to this manager.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
