/*
 * Downloads two documents in turn, the app-info configuration and then the resource clip it points
 * to, and hands out the cross-promotion entries built from them. init() puts the network monitor
 * on the display tree, and its first OK event starts requestConfig(); onConfig() checks the answer
 * and calls requestResources(), and onResources() ties the pictures to the entries. loadStep_
 * tells onFailed() which of the two downloads its timer has to repeat. Page requests wait behind
 * the same state: showPage() brings up the monitor until isResReady_ is set, and after that goes
 * through the gate to the registered page opener.
 */
#include "game/controller/external_res_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "game/controller/network_overlay.h"
#include "game/vo/game_data.h"
#include "runtime/assets/library_loader.h"
#include "runtime/assets/library_reader.h"
#include "runtime/core/error.h"
#include "runtime/core/json_text.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/package_info.h"
#include "runtime/platform/random.h"
#include "runtime/platform/settings.h"

namespace game {

namespace {

constexpr const char kTag[] = "[ExternalResManager] ";

// Values go into a query: anything but the unreserved characters is escaped.
std::string queryValue(std::string_view value) {
  // Works byte by byte, so a character of several UTF-8 bytes becomes several escapes; "a b"
  // becomes "a%20b". The cast to unsigned char matters because std::isalnum is undefined for
  // negative values, which a plain char above 127 can have.
  std::string out;
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // Room for the percent sign, two hex digits and the closing null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    }
  }
  return out;
}

// Each placeholder stands once; it is replaced where it stands.
std::string fill(std::string text, std::string_view placeholder, std::string_view value) {
  // Replaces the first occurrence and returns the text unchanged when there is none. Values that
  // went through queryValue() hold no "#", so they cannot form a placeholder for a later call.
  if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

std::string decimal(double v) {
  // std::to_chars writes the shortest form that reads back as the same double, with a point
  // whatever the locale; 32 characters are enough for any double.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace

ExternalResManager::ExternalResManager(rt::Runtime& runtime) : runtime_(runtime) {}

ExternalResManager::~ExternalResManager() {
  // A nonzero retry_ means that a timer is pending, since the timer clears it when it fires.
  // Downloads still under way need no step here: their callbacks hold a weak pointer to alive_,
  // which expires with the members.
  if (retry_ != 0) runtime_.scheduler().cancel(retry_);
  if (auto monitor = monitor_.lock()) {
    monitor->unlisten(NetworkOverlay::kNetworkOK, this, &ExternalResManager::onNetworkOK);
    monitor->unlisten(NetworkOverlay::kNetworkClose, this, &ExternalResManager::onNetworkClose);
  }
}

ExternalResManager& ExternalResManager::getInstance() { return GameData::instance<ExternalResManager>(); }

void ExternalResManager::init(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
  // started_ is set after the container check, so a call that throws for a null container can be
  // followed by a proper one.
  if (started_) {
    runtime_.log(std::string(kTag) + "init called again; the first one stands");
    return;
  }
  if (!container) throw rt::Error("ExternalResManager::init needs a container");
  started_ = true;
  container_ = container;
  layer_ = runtime_.make<rt::Sprite>();
  layer_->setName("appInfoLayer");
  container->addChild(layer_);
  loadStep_ = 1;

  const rt::PackageInfo& package = runtime_.get<rt::Package>().info();
  auto monitor = NetworkOverlay::getInstance();
  // Held weakly: the display tree keeps the monitor alive, and each later use locks the pointer
  // and skips the step when the monitor is gone.
  monitor_ = monitor;
  // Both listeners must be in place before the monitor is added to the layer below, because its
  // watching starts there and an early event would otherwise be missed.
  monitor->listen(NetworkOverlay::kNetworkOK, this, &ExternalResManager::onNetworkOK);
  monitor->listen(NetworkOverlay::kNetworkClose, this, &ExternalResManager::onNetworkClose);
  curAppId_ = package.bareApplicationId();

  // Trailing slashes are stripped because kRequestPath begins with one: a base ending in "//"
  // would otherwise give three in a row.
  std::string address = runtime_.get<rt::Settings>().values().appInfoAddress;
  while (address.ends_with('/')) address.pop_back();
  address += kRequestPath;
  address = fill(address, "#APP_ID#", queryValue(curAppId_));
  address = fill(address, "#ORIEN#", queryValue(package.aspectRatio));
  // "#CACHE#" stays in the stored address, as requestConfig() fills it anew for each attempt.
  requestAddress_ = fill(address, "#PLATFORM#", kPlatform);

  // On the stage, the monitor starts watching the site.
  layer_->addChild(monitor);
}

void ExternalResManager::onNetworkOK(rt::Event&) {
  // Stops listening at the first OK, so that a network that drops and returns does not start a
  // second chain of downloads. From here on, repeats come from the timer in onFailed().
  if (auto monitor = monitor_.lock())
    monitor->unlisten(NetworkOverlay::kNetworkOK, this, &ExternalResManager::onNetworkOK);
  requestConfig();
}

void ExternalResManager::setProgress(std::uint64_t loaded, std::optional<std::uint64_t> total) {
  // An unknown total is passed on as 0, so the monitor has to take 0 as "size not known".
  if (auto monitor = monitor_.lock())
    monitor->setProgress(static_cast<double>(loaded), total ? static_cast<double>(*total) : 0.0);
}

void ExternalResManager::requestConfig() {
  // A new random number makes each attempt's address differ, which keeps a cache from answering
  // with an earlier reply.
  const std::string address = fill(requestAddress_, "#CACHE#", decimal(runtime_.get<rt::Random>().next()));
  // The callbacks capture a bare this, so each one tests alive before touching the manager; a
  // reply that comes after destruction is dropped.
  std::weak_ptr<int> alive = alive_;
  request_ = runtime_.get<rt::Http>().getText(
      address, {.progress =
                    [this, alive](std::uint64_t loaded, std::optional<std::uint64_t> total) {
                      if (!alive.expired()) setProgress(loaded, total);
                    },
                .done =
                    [this, alive](std::string text) {
                      if (!alive.expired()) onConfig(text);
                    },
                .failed =
                    [this, alive](const std::string& reason) {
                      if (!alive.expired()) onFailed("the configuration", reason);
                    }});
}

void ExternalResManager::requestResources() {
  std::weak_ptr<int> alive = alive_;
  // Shares request_ with the configuration download, which works because this one starts after the
  // other has delivered its text. The address is used as it came, with no cache number added.
  request_ = runtime_.get<rt::Http>().getText(
      resURL_, {.progress =
                    [this, alive](std::uint64_t loaded, std::optional<std::uint64_t> total) {
                      if (!alive.expired()) setProgress(loaded, total);
                    },
                .done =
                    [this, alive](std::string text) {
                      if (!alive.expired()) onResources(text);
                    },
                .failed =
                    [this, alive](const std::string& reason) {
                      if (!alive.expired()) onFailed("the resource clip", reason);
                    }});
}

void ExternalResManager::onFailed(const std::string& what, const std::string& reason) {
  // Reached from a failed transfer of either document and from a resource clip that does not
  // validate. There is no limit on attempts and the delay does not grow.
  runtime_.log(std::string(kTag) + what + " did not arrive (" + reason + "); trying again in " +
               std::to_string(kRetryMs) + " ms");
  // Each failure has its own timer; the scheduler drops it with the manager.
  retry_ = runtime_.scheduler().schedule(
      runtime_.now() + kRetryMs,
      [this] {
        // The timer has fired, so its id must not be cancelled by the destructor any more.
        retry_ = 0;
        // 1 means that the configuration is still due; after onConfig() has run, the step is 2 and
        // the resource clip alone is fetched again.
        if (loadStep_ == 1)
          requestConfig();
        else
          requestResources();
      },
      alive_);
}

void ExternalResManager::endLoading(const std::string& why) {
  // Schedules nothing, so the run stays without the content; config_ is kept as far as it was
  // parsed.
  ended_ = true;
  runtime_.log(std::string(kTag) + why + "; no cross-promotion content this run");
}

void ExternalResManager::onConfig(const std::string& text) {
  // Set before the checks: the configuration has arrived, and a bad one ends loading rather than
  // being asked for again.
  loadStep_ = 2;
  try {
    config_ = rt::readJson(text, rt::Http::shownAddress(requestAddress_));
  } catch (const rt::JsonError& e) {
    // Back to null, so that the getters built on key() answer null as they did before the
    // download.
    config_ = nullptr;
    ended_ = true;
    runtime_.log(std::string("parse error: ") + e.what());
    return;
  }
  if (!config_.is_object()) return endLoading("the configuration is not a JSON object");
  const auto thumbs = config_.find("thumbs");
  const auto info = config_.find("info");
  if (thumbs == config_.end() || !thumbs->is_array()) return endLoading("the configuration has no \"thumbs\" list");
  if (info == config_.end() || !info->is_object()) return endLoading("the configuration has no \"info\" record");

  // Gathered in a local list and moved to thumbs_ after the loop, so one bad entry leaves thumbs_
  // empty rather than half filled.
  CrossPromoEntries entries;
  for (std::size_t i = 0; i < thumbs->size(); ++i) {
    rt::Record& thumb = (*thumbs)[i];
    const std::string at = "\"thumbs\" entry " + std::to_string(i);
    if (!thumb.is_object() || !thumb.contains("id") || !thumb["id"].is_string())
      return endLoading("the configuration's " + at + " has no text \"id\"");
    const std::string id = thumb["id"].get<std::string>();
    const auto app = info->find(id);
    if (app == info->end())
      return endLoading("the configuration's " + at + " names \"" + id + "\", which \"info\" lacks");
    if (!app->is_object() || !app->contains("link") || !(*app)["link"].is_string())
      return endLoading("the configuration's \"info\" entry \"" + id + "\" has no text \"link\"");
    // The link is written into config_ as well, so the parsed record and the entry made from it
    // agree.
    thumb["link"] = (*app)["link"];
    auto entry = std::make_shared<CrossPromoEntry>();
    entry->id = id;
    entry->link = thumb["link"].get<std::string>();
    // The view name is optional: without one the entry stays, and onResources() logs it and leaves
    // its picture null.
    if (thumb.contains("view") && thumb["view"].is_string()) entry->viewName = thumb["view"].get<std::string>();
    entries.push_back(std::move(entry));
  }
  thumbs_ = std::move(entries);

  // The address comes from outside: it is checked like any other.
  const auto res = config_.find("resURL");
  if (res == config_.end() || !res->is_string()) return endLoading("the configuration has no text \"resURL\"");
  const std::string address = res->get<std::string>();
  // addressProblem() gives a reason when it refuses the address and nothing when it accepts it. By
  // now thumbs_ is filled, so a refusal leaves entries without pictures.
  if (const auto problem = rt::Http::addressProblem(address))
    return endLoading("the configuration's \"resURL\" is refused (" + *problem + ")");
  resURL_ = address;
  requestResources();
}

std::shared_ptr<rt::MovieClip> ExternalResManager::loadResourceClip(rt::Library& library, const std::string& text,
                                                                    const std::string& source) {
  // Parsed first for inspection alone: the checks for sounds and for the symbol run on this
  // result, before anything is put into the library.
  const rt::assets::ParsedFile parsed = rt::assets::parseLibraryFile(text, source);
  if (!parsed.sounds.empty())
    throw rt::Error(source + ": sound \"" + parsed.sounds.front().id + "\": a resource clip holds pictures only");
  if (std::none_of(parsed.symbols.begin(), parsed.symbols.end(),
                   [](const rt::ClipSymbol& s) { return s.name == kResourceSymbol; }))
    throw rt::Error(source + ": no symbol \"" + kResourceSymbol + "\"");
  rt::loadLibrarySources(library, {{text, source}});
  return library.create(kResourceSymbol);
}

void ExternalResManager::onResources(const std::string& text) {
  // Each attempt reads into a new library, and the members are set after success, so a rejected
  // document leaves nothing behind.
  auto library = std::make_shared<rt::Library>(runtime_);
  std::shared_ptr<rt::MovieClip> clip;
  try {
    clip = loadResourceClip(*library, text, rt::Http::shownAddress(resURL_));
  } catch (const rt::Error& e) {
    // Treated like a failed transfer: loadStep_ is 2, so the same address is fetched again after
    // kRetryMs.
    onFailed("the resource clip", std::string("not a valid resource document: ") + e.what());
    return;
  }
  resources_ = std::move(library);
  resourceClip_ = clip;
  // The entries are shared, so callers that took them from getCrossPromoConfig() earlier see the
  // pictures appear in them.
  for (const auto& entry : thumbs_) {
    entry->view = entry->viewName.empty() ? nullptr : clip->getChildByName(entry->viewName);
    if (!entry->view)
      runtime_.log(std::string(kTag) + "the resource clip has no picture \"" + entry->viewName + "\" for \"" +
                   entry->id + "\"");
  }
  // Set before the hook runs, so code called from the hook already finds the content ready and
  // showPage() goes on to the gate.
  isResReady_ = true;
  if (auto monitor = monitor_.lock()) monitor->hide();
  if (resourcesReady_)
    resourcesReady_();
  else
    runtime_.log(std::string(kTag) + "the resource clip is ready; no cross-promotion overlay to lay out yet");
}

CrossPromoEntries ExternalResManager::getCrossPromoConfig(int count) {
  CrossPromoEntries out;
  // An empty answer does not advance cpCount_, so the rotation begins at the first entry once
  // there are some.
  if (thumbs_.empty() || count <= 0) return out;
  const auto n = static_cast<long long>(thumbs_.size());
  // The start is the number of earlier calls times count. With 3 entries and count 5, the first
  // call gives 0, 1, 2, 0, 1; the second starts at 5 % 3 = 2 and gives 2, 0, 1, 2, 0. Calls follow
  // on from each other as long as they use the same count. The product is taken in long long so
  // that it does not overflow an int.
  const long long start = (static_cast<long long>(cpCount_) * count) % n;
  for (long long i = 0; i < count; ++i) out.push_back(thumbs_[static_cast<std::size_t>((start + i) % n)]);
  ++cpCount_;
  return out;
}

rt::Record ExternalResManager::key(const char* name) const {
  // Null covers three cases alike: nothing has arrived, the document is no object, or the key is
  // absent. The caller gets a copy, so changing it does not touch config_.
  if (!config_.is_object()) return nullptr;
  const auto it = config_.find(name);
  return it == config_.end() ? rt::Record() : *it;
}

void ExternalResManager::showPage(const std::string& page) {
  // Remembered even when the page cannot open now; it stays until clearWait() or the monitor's
  // close event empties it.
  waitAction_ = page;
  if (!isResReady_) {
    NetworkOverlay::getInstance()->show();
    return;
  }
  if (!gate_) {
    runtime_.log(std::string(kTag) + "no parental gate yet; the " + page + " page stays closed");
    return;
  }
  // The gate may answer long after this call, so its callback is guarded like those of the
  // downloads.
  std::weak_ptr<int> alive = alive_;
  gate_(
      [this, alive](const std::string& passed) {
        if (!alive.expired()) onGatePassed(passed);
      },
      {page});
}

void ExternalResManager::onGatePassed(const std::string& page) {
  // Any name other than kParentCenter opens the game center.
  const std::string which = page == kParentCenter ? kParentCenter : kGameCenter;
  const auto it = pages_.find(which);
  // An opener registered as an empty function counts as missing; calling it would throw
  // std::bad_function_call.
  if (it == pages_.end() || !it->second) {
    runtime_.log(std::string(kTag) + "the gate was passed; no " + which + " page to open yet");
    return;
  }
  it->second();
}

}  // namespace game
