/*
 * Drives the more-apps page on a view supplied from outside. init() checks the view, reads covers
 * and apps from the configuration, arranges the list and connects the listeners; show() and hide()
 * then start and stop the ticker that feeds the cover rotation in onTick(). Clicks on the content
 * pass through onContentClick(), which finds the part touched and opens the link stored for it.
 * curCoverId_ is shared by the rotation and the download button, so the button follows the cover
 * on display.
 */
#include "game/controller/game_center.h"

#include <set>

#include "game/controller/external_res_manager.h"
#include "game/controller/screen_solution.h"
#include "game/controller/slide_ctrller.h"
#include "game/core/ticker.h"
#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

constexpr const char kTag[] = "[GameCenter] ";

// A view without one of these parts is refused whole, so that the page
// never opens half wired.
void checkView(const rt::DisplayObjectContainer& view) {
  // Throws and so never returns, which is why the code below can use content and rate without
  // another test.
  auto missing = [](const std::string& path) { throw rt::Error("the more-apps page's view has no " + path); };
  if (!view.getChildByName("bg")) missing("bg");
  if (!view.getChildByName("btnClose")) missing("btnClose");
  auto content = view.child<rt::DisplayObjectContainer>("content");
  if (!content) missing("content");
  // Asked for as movie clips because their frames are set later; a plain container would not do.
  for (const char* clip : {"covers", "btnDownload"})
    if (!content->child<rt::MovieClip>(clip)) missing(std::string("content.") + clip);
  if (!content->child<rt::DisplayObjectContainer>("apps")) missing("content.apps");
  auto rate = content->child<rt::DisplayObjectContainer>("rateView");
  if (!rate) missing("content.rateView");
  for (const char* clip : {"doulike", "btnRate"})
    if (!rate->child<rt::MovieClip>(clip)) missing(std::string("content.rateView.") + clip);
}

void showLanguage(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const char* name) {
  // Does nothing when the holder or the clip is absent. The "desc" and "dl" clips of the app items
  // depend on this, as checkView() does not ask for them.
  if (auto clip = holder ? holder->child<rt::MovieClip>(name) : nullptr) clip->gotoAndStop(GameData::lang);
}

}  // namespace

GameCenter::GameCenter(rt::Runtime& runtime)
    : runtime_(runtime), screen_(runtime.get<ScreenSolution>()), ticker_(runtime.get<Ticker>()) {}

GameCenter::~GameCenter() {
  // The resize listener belongs to the page rather than to one view: detach() leaves it in place
  // when init() swaps views, so it is removed here.
  if (following_) screen_.removeListener(this, &GameCenter::onResize);
  detach();
}

GameCenter& GameCenter::getInstance() { return GameData::instance<GameCenter>(); }

std::shared_ptr<rt::DisplayObjectContainer> GameCenter::content() const {
  return view_ ? view_->child<rt::DisplayObjectContainer>("content") : nullptr;
}

std::shared_ptr<rt::MovieClip> GameCenter::part(const char* name) const {
  auto holder = content();
  return holder ? holder->child<rt::MovieClip>(name) : nullptr;
}

void GameCenter::init(const std::shared_ptr<rt::DisplayObjectContainer>& view) {
  if (!view) throw rt::Error("GameCenter::init needs a view");
  // Checked before detach(), so a view that is refused leaves the former one connected and
  // working.
  checkView(*view);
  detach();
  view_ = view;
  view_->setVisible(false);
  android_ = GameData::isAndroid();
  readCovers();

  layout();
  view_->getChildByName("btnClose")->listen(rt::ev::kClick, this, &GameCenter::onCloseClick);

  // A new view begins with the first cover and a full wait, wherever the former rotation had got
  // to.
  curCoverId_ = 0;
  step_ = STEP_WAIT;
  times_ = kWaitMs;
  showCover();

  auto holder = content();
  auto rate = holder->child<rt::DisplayObjectContainer>("rateView");
  showLanguage(rate, "doulike");
  showLanguage(rate, "btnRate");
  placeApps();
  showLanguage(holder, "btnDownload");
  auto apps = holder->getChildByName("apps");
  // Follows placeApps(), which moves and removes items, so that the rate view sits below the list
  // as it finally stands.
  rate->setY(apps->y() + apps->height());

  holder->listen(rt::ev::kMouseDown, this, &GameCenter::onContentPress);
  holder->listen(rt::ev::kClick, this, &GameCenter::onContentClick);
  // Comes after the parts are placed, because the lower limit depends on the content's height.
  // With a screen height of 1000 and content 2500 high, the content can move up to y = 1000 + 10 -
  // 2500 = -1490, which leaves kBottomRoom under its end.
  scroller_ = SlideCtrller::create(holder, "y", 0, screen_.curH + kBottomRoom - holder->height(), 0);
  // following_ keeps a second init() from registering the resize listener twice.
  if (!following_) screen_.addListener(this, &GameCenter::onResize);
  following_ = true;
}

void GameCenter::readCovers() {
  covers_.clear();
  const rt::Record config = ExternalResManager::getInstance().getCoversConfig();
  if (!config.is_array()) {
    runtime_.log(std::string(kTag) + "the configuration has no \"covers\" list; no cover to show");
    return;
  }
  for (std::size_t i = 0; i < config.size(); ++i) {
    const rt::Record& entry = config[i];
    // An entry that is no object gets end() too, so one test below covers both it and a missing
    // "frame".
    const auto frame = entry.is_object() ? entry.find("frame") : entry.end();
    // Frames count from 1, so 0 and negative numbers are left out like a missing or fractional
    // one.
    if (frame == entry.end() || !frame->is_number_integer() || frame->get<long long>() < 1) {
      runtime_.log(std::string(kTag) + "\"covers\" entry " + std::to_string(i) + " has no frame number; left out");
      continue;
    }
    // Entries left out leave no gap: curCoverId_ is an index into covers_, not into the
    // configuration's list. A missing link is stored as null.
    covers_.push_back({static_cast<int>(frame->get<long long>()), entry.value("link", rt::Record())});
  }
}

void GameCenter::placeApps() {
  apps_.clear();
  auto apps = content()->child<rt::DisplayObjectContainer>("apps");
  if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(apps)) clip->stop();
  const rt::Record config = ExternalResManager::getInstance().getAppsConfig();
  if (!config.is_array()) runtime_.log(std::string(kTag) + "the configuration has no \"apps\" list");
  int placed = 0;
  // Without a list the loop does not run, apps_ stays empty and the clean-up at the end removes
  // all the items.
  for (std::size_t i = 0; config.is_array() && i < config.size(); ++i) {
    const rt::Record& entry = config[i];
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (name == entry.end() || !name->is_string()) {
      runtime_.log(std::string(kTag) + "\"apps\" entry " + std::to_string(i) + " has no name; left out");
      continue;
    }
    const std::string itemName = name->get<std::string>();
    auto item = itemName.empty() ? nullptr : apps->child<rt::DisplayObjectContainer>(itemName);
    // An app the page has no item for leaves no gap in the list.
    if (!item) {
      runtime_.log(std::string(kTag) + "the page has no item \"" + itemName + "\"; left out");
      continue;
    }
    // The first mention keeps its place and its link; a second one would move the item and leave a
    // hole in the grid.
    if (apps_.contains(itemName)) {
      runtime_.log(std::string(kTag) + "\"apps\" names \"" + itemName + "\" twice; the first one stands");
      continue;
    }
    apps_[itemName] = entry.value("link", rt::Record());
    // Fills two columns row by row, counting the items placed and not the configuration's entries.
    // The fourth item has placed = 3, so x = 978 * 1 and y = 394 * (3 / 2) = 394, the integer
    // division giving the row.
    item->setPosition(kColumnX * (placed % 2), kRowY * (placed / 2));
    showLanguage(item, "desc");
    showLanguage(item, "dl");
    ++placed;
  }
  // Runs from the last child to the first, since a removal shifts the children after it. Any child
  // whose name is not in apps_ goes, including one that is no app item.
  for (int i = apps->numChildren() - 1; i >= 0; --i)
    if (!apps_.contains(apps->getChildAt(i)->name())) apps->removeChildAt(i);
}

void GameCenter::detach() {
  // Makes the call harmless before the first init(), which itself calls it.
  if (!view_) return;
  if (rotating_) ticker_.removeListener(this, &GameCenter::onTick);
  rotating_ = false;
  if (auto close = view_->getChildByName("btnClose")) close->unlisten(rt::ev::kClick, this, &GameCenter::onCloseClick);
  if (auto holder = content()) {
    holder->unlisten(rt::ev::kMouseDown, this, &GameCenter::onContentPress);
    holder->unlisten(rt::ev::kClick, this, &GameCenter::onContentClick);
  }
  scroller_.reset();
  // Comes last, because content() and the lookups above go through view_.
  view_.reset();
}

void GameCenter::layout() {
  if (!view_) return;
  // The background is stretched by separate factors to fill the screen, while the content and the
  // close button take one common factor and keep their proportions.
  if (auto bg = view_->getChildByName("bg")) {
    bg->setScaleX(screen_.scaleX);
    bg->setScaleY(screen_.scaleY);
  }
  if (auto holder = content()) holder->setScale(screen_.scale);
  if (auto close = view_->getChildByName("btnClose")) {
    close->setScale(screen_.scale);
    // The offset shrinks with the button: at scale 0.5 it stands at 39.5, 40.5.
    close->setPosition(kCloseX * screen_.scale, kCloseY * screen_.scale);
  }
}

void GameCenter::show() {
  if (!view_) throw rt::Error("GameCenter::show before init: the page has no view");
  // init() sets view_ and scroller_ together and detach() clears both, so the test above covers
  // the scroller too.
  scroller_->reset();
  view_->setVisible(true);
  // Calling show() twice must not add the listener twice, or each tick would count double. step_
  // and times_ are not reset, so the rotation resumes where hide() left it.
  if (!rotating_) ticker_.addListener(this, &GameCenter::onTick);
  rotating_ = true;
}

void GameCenter::hide() {
  if (!view_) return;
  view_->setVisible(false);
  if (rotating_) ticker_.removeListener(this, &GameCenter::onTick);
  rotating_ = false;
}

void GameCenter::showCover() {
  // With a cover present the index is in range, as init() sets it to 0 and onTick() wraps it at
  // the list's size.
  if (covers_.empty()) return;
  if (auto clip = part("covers")) clip->gotoAndStop(covers_[static_cast<std::size_t>(curCoverId_)].frame);
}

void GameCenter::onTick(rt::Record& record) {
  auto clip = part("covers");
  if (!clip || covers_.empty()) return;
  // Milliseconds since the last tick; a record without "dt" counts as 0 and changes nothing.
  const double dt = record.value("dt", 0.0);
  switch (step_) {
    case STEP_WAIT:
      times_ -= dt;
      if (times_ <= 0) step_ = STEP_FADE_OUT;
      break;
    case STEP_FADE_OUT:
      // Alpha changes by 1 per 1000 ms, so fading from 1 to kFadedOut takes about 800 ms and from
      // 0 to kFadedIn about 900 ms. With the wait, a full turn lasts around 6.7 seconds.
      clip->setAlpha(clip->alpha() - dt / 1000);
      if (clip->alpha() <= kFadedOut) {
        // The rest of the fade is skipped, and the frame changes while the clip is fully
        // transparent, so the swap is not seen. After the last cover the index returns to 0; a
        // single cover fades out and in as itself.
        clip->setAlpha(0);
        curCoverId_ = (curCoverId_ + 1) % static_cast<int>(covers_.size());
        showCover();
        step_ = STEP_FADE_IN;
      }
      break;
    case STEP_FADE_IN:
      clip->setAlpha(clip->alpha() + dt / 1000);
      if (clip->alpha() >= kFadedIn) {
        clip->setAlpha(1);
        times_ = kWaitMs;
        step_ = STEP_WAIT;
      }
      break;
    default:
      break;
  }
}

void GameCenter::openCover() {
  if (covers_.empty()) {
    runtime_.log(std::string(kTag) + "no cover to download");
    return;
  }
  // The index moves on when the old cover has vanished, so a click during the fade-out still opens
  // the link of the cover being seen.
  openLink(runtime_, covers_[static_cast<std::size_t>(curCoverId_)].link,
           std::string(kTag) + "the cover " + std::to_string(curCoverId_));
}

void GameCenter::onContentClick(rt::Event& e) {
  auto holder = content();
  // tap_ got the press in onContentPress() and compares this click with it, so that scrolling the
  // page does not open a link.
  if (!holder || !tap_.isTap(e)) return;
  auto touched = partTouched(e, *holder);
  if (!touched) return;
  const std::string& name = touched->name();
  // On Android the cover picture itself does not react, and the download button has to be used;
  // elsewhere both open the link.
  if (name == "btnDownload" || (name == "covers" && !android_)) {
    openCover();
    return;
  }
  // "apps" and "rateView" hold parts of their own, so the search goes one level deeper; a touched
  // part that is no container ends here.
  const auto* inner = dynamic_cast<const rt::DisplayObjectContainer*>(touched.get());
  if (!inner) return;
  if (name == "apps") {
    onAppClick(e, *inner);
  } else if (name == "rateView") {
    auto button = partTouched(e, *inner);
    if (button && button->name() == "btnRate")
      openLink(runtime_, ExternalResManager::getInstance().getRateURL(), std::string(kTag) + "the rate button");
  }
}

void GameCenter::onAppClick(const rt::Event& e, const rt::DisplayObjectContainer& apps) {
  auto item = partTouched(e, apps);
  if (!item) return;
  const auto link = apps_.find(item->name());
  // An item without an entry in apps_ has no link to open.
  if (link == apps_.end()) return;
  // The same rule as for the cover: on Android a tap counts on the item's "dl" button alone,
  // elsewhere on the whole item.
  if (android_) {
    auto* holder = dynamic_cast<const rt::DisplayObjectContainer*>(item.get());
    auto button = holder ? partTouched(e, *holder) : nullptr;
    if (!button || button->name() != "dl") return;
  }
  openLink(runtime_, link->second, std::string(kTag) + "the app \"" + item->name() + "\"");
}

}  // namespace game
