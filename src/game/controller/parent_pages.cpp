#include "game/controller/parent_pages.h"

#include <memory>
#include <string>
#include <vector>

#include "game/controller/external_res_manager.h"
#include "game/controller/game_center.h"
#include "game/controller/parent_center.h"
#include "game/controller/parent_check.h"
#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

// Made now, so that a missing symbol shows at start and not when a parent
// taps; hidden until its owner takes it.
std::shared_ptr<rt::MovieClip> addView(rt::DisplayObjectContainer& layer, const char* symbol, const char* name) {
  auto view = GameData::runtime().library().create(symbol);
  view->setName(name);
  view->setVisible(false);
  layer.addChild(view);
  return view;
}

template <class Page>
std::function<void()> pageOpener(std::shared_ptr<rt::MovieClip> view) {
  return [view] {
    Page& page = Page::getInstance();
    if (page.view() != view) page.init(view);
    page.show();
  };
}

}  // namespace

void installParentPages(ExternalResManager& manager) {
  auto layer = manager.contentLayer();
  if (!layer) throw rt::Error("installParentPages before the app-info manager's init: no layer for the pages");
  if (layer->getChildByName(kParentGateName)) return;  // joined already
  auto parents = addView(*layer, kParentCenterSymbol, kParentCenterName);
  auto moreApps = addView(*layer, kGameCenterSymbol, kGameCenterName);
  // The gate on top: it is shown over whatever asks for it.
  ParentCheck::getInstance().init(addView(*layer, kParentGateSymbol, kParentGateName));

  manager.setGateOpener([](ExternalResManager::GateCallback passed, const std::vector<std::string>& args) {
    const std::string page = args.empty() ? std::string() : args.front();
    ParentCheck::getInstance().show([passed, page] { passed(page); });
  });
  manager.setPageOpener(ExternalResManager::kParentCenter, pageOpener<ParentCenter>(parents));
  manager.setPageOpener(ExternalResManager::kGameCenter, pageOpener<GameCenter>(moreApps));
}

}  // namespace game
