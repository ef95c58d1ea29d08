/*
 * Runs the parents' page on a view supplied from outside. init checks the view, lets go of the
 * former one, reads the links, lays the page out and wires it; show and hide then only switch its
 * visibility. A press on the content is remembered in tap_, and the click that follows opens a
 * link only if the finger stayed near that point and the part it hit has a name found in links_.
 */
#include "game/controller/parent_center.h"

#include "game/controller/external_res_manager.h"
#include "game/controller/screen_solution.h"
#include "game/controller/slide_ctrller.h"
#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

constexpr const char kTag[] = "[ParentCenter] ";

// A view without one of these parts is refused whole, so that the page
// never opens half wired.
void checkView(const rt::DisplayObjectContainer& view) {
  // Throws, so the checks after a missing part are not reached and content can be used without
  // another test.
  auto missing = [](const std::string& path) { throw rt::Error("the parents' page's view has no " + path); };
  if (!view.getChildByName("bg")) missing("bg");
  if (!view.getChildByName("btnBack")) missing("btnBack");
  auto content = view.child<rt::DisplayObjectContainer>("content");
  if (!content) missing("content");
  if (!content->child<rt::MovieClip>("contentView")) missing("content.contentView");
}

}  // namespace

ParentCenter::ParentCenter(rt::Runtime& runtime) : runtime_(runtime), screen_(runtime.get<ScreenSolution>()) {}

ParentCenter::~ParentCenter() {
  // The resize listener is added once for the object's life, not per view, so it is removed here
  // and not in detach.
  if (following_) screen_.removeListener(this, &ParentCenter::onResize);
  detach();
}

ParentCenter& ParentCenter::getInstance() { return GameData::instance<ParentCenter>(); }

std::shared_ptr<rt::DisplayObjectContainer> ParentCenter::content() const {
  return view_ ? view_->child<rt::DisplayObjectContainer>("content") : nullptr;
}

std::shared_ptr<rt::MovieClip> ParentCenter::contentView() const {
  auto holder = content();
  return holder ? holder->child<rt::MovieClip>("contentView") : nullptr;
}

void ParentCenter::init(const std::shared_ptr<rt::DisplayObjectContainer>& view) {
  if (!view) throw rt::Error("ParentCenter::init needs a view");
  // Checked before detach, so a refused view leaves the former page working.
  checkView(*view);
  detach();
  view_ = view;
  view_->setVisible(false);
  readLinks();
  layout();
  auto page = contentView();
  // The frame is chosen before the buttons are looked up, so the check below sees the children of
  // the current language's frame.
  page->gotoAndStop(GameData::lang);
  for (const auto& [name, link] : links_)
    if (!page->getChildByName(name)) runtime_.log(std::string(kTag) + "the page has no button \"" + name + "\"");
  view_->getChildByName("btnBack")->listen(rt::ev::kClick, this, &ParentCenter::onBackClick);
  // Listening on the holder covers whatever buttons the page has; the event's target later tells
  // which one was hit.
  content()->listen(rt::ev::kMouseDown, this, &ParentCenter::onContentPress);
  content()->listen(rt::ev::kClick, this, &ParentCenter::onContentClick);
  // Made after layout because the view's height depends on the scales set there. A screen height
  // of 1080 and a view height of 3000 give -1920.
  scroller_ = SlideCtrller::create(content(), "y", 0, screen_.curH - view_->height(), 0);
  if (!following_) screen_.addListener(this, &ParentCenter::onResize);
  following_ = true;
}

void ParentCenter::readLinks() {
  // Emptied first, so that a configuration without the record leaves no links from an earlier
  // init.
  links_.clear();
  const rt::Record config = ExternalResManager::getInstance().getParentMessageConfig();
  if (!config.is_object()) {
    runtime_.log(std::string(kTag) + "the configuration has no \"parentMessage\" record; no button opens anything");
    return;
  }
  for (const auto& [name, link] : config.items()) links_[name] = link;
}

void ParentCenter::detach() {
  if (!view_) return;
  if (auto back = view_->getChildByName("btnBack")) back->unlisten(rt::ev::kClick, this, &ParentCenter::onBackClick);
  if (auto holder = content()) {
    holder->unlisten(rt::ev::kMouseDown, this, &ParentCenter::onContentPress);
    holder->unlisten(rt::ev::kClick, this, &ParentCenter::onContentClick);
  }
  scroller_.reset();
  view_.reset();
}

void ParentCenter::layout() {
  if (!view_) return;
  if (auto bg = view_->getChildByName("bg")) {
    // The background is stretched on each axis separately to fill the screen, while the content
    // and the button keep their proportions with one scale.
    bg->setScaleX(screen_.scaleX);
    bg->setScaleY(screen_.scaleY);
  }
  if (auto holder = content()) holder->setScale(screen_.scale);
  if (auto back = view_->getChildByName("btnBack")) {
    back->setScale(screen_.scale);
    back->setPosition(kBackX * screen_.scaleX, kBackY * screen_.scaleY);
  }
}

void ParentCenter::show() {
  if (!view_) throw rt::Error("ParentCenter::show before init: the page has no view");
  view_->setVisible(true);
  scroller_->reset();
}

void ParentCenter::hide() {
  if (view_) view_->setVisible(false);
}

void ParentCenter::onContentClick(rt::Event& e) {
  auto page = contentView();
  // The end of a scroll also arrives as a click, and is dropped here.
  if (!page || !tap_.isTap(e)) return;
  auto button = partTouched(e, *page);
  if (!button || button->name().empty()) return;
  const auto link = links_.find(button->name());
  // Parts of the page without a configured link, such as plain texts, are ignored silently.
  if (link == links_.end()) return;
  openLink(runtime_, link->second, std::string(kTag) + "the button \"" + button->name() + "\"");
}

}  // namespace game
