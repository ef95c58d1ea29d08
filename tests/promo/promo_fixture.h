// The app-info run of tests/appinfo with the overlay's classes and assets,
// and a URL opener that records what it would start instead of a browser.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "appinfo/appinfo_fixture.h"
#include "game/ui/cross_promo.h"
#include "game/ui/cross_promo_tile.h"
#include "runtime/core/event_types.h"
#include "runtime/platform/url_opener.h"
#include "runtime/time/tweens.h"

class PromoTest : public AppInfoTest {
 protected:
  PromoTest() {
    rt::loadLibraryText(rt.library(), readSourceFile("assets/library/cross_promo.json"), "cross_promo.json");
    rt::validateLibrary(rt.library());
    rt.get<rt::UrlOpener>().setLauncher([this](const std::string& address) {
      launched.push_back(address);
      return rt::UrlOpener::Launched{true, {}};
    });
  }

  std::shared_ptr<game::CrossPromo> promo() {
    std::shared_ptr<game::CrossPromo> p;
    rt.call([&] { p = game::CrossPromo::getInstance(); });
    return p;
  }
  // The overlay on the main clip, as the start-up puts it there.
  std::shared_ptr<game::CrossPromo> promoOnMain() {
    auto p = promo();
    rt.call([&] { main->addChild(p); });
    return p;
  }
  void fitTo(double width, double height) {
    rt.resize(static_cast<int>(width), static_cast<int>(height));
    game::ScreenSolution::getInstance().update(width, height);
  }
  void tapOn(const rt::DisplayObject& object) {
    const rt::Point p = object.stageBounds().center();
    rt.press(p);
    rt.release(p);
  }
  // The one picture in a tile's `c`, or null when it has none or more.
  static std::shared_ptr<rt::DisplayObject> pictureOf(const game::CrossPromoTile& tile) {
    auto c = tile.holder();
    return c && c->numChildren() == 1 ? c->getChildAt(0) : nullptr;
  }

  std::vector<std::string> launched;
};
