#include "game/ui/cross_promo_tile.h"

#include "game/core/clip_self.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/platform/url_opener.h"
#include "runtime/time/tweens.h"

namespace game {

void CrossPromoTile::constructed() {
  // The tile takes the touch as a whole, whatever its picture holds.
  setMouseChildren(false);
  setButtonMode(true);
  listen(rt::ev::kClick, selfOf(this), &CrossPromoTile::onClick);
}

void CrossPromoTile::setInitScale(double scale) {
  initScale_ = scale;
  setScale(scale);
}

void CrossPromoTile::setPicture(const std::shared_ptr<rt::DisplayObject>& picture) {
  auto c = holder();
  if (!c) {
    if (runtime()) runtime()->log("[CrossPromo] tile " + className() + " has no \"c\" for its picture");
    return;
  }
  c->removeChildren();
  if (!picture) return;
  picture->setPosition(0, 0);
  c->addChild(picture);
}

void CrossPromoTile::onClick(rt::Event&) {
  rt::Runtime& run = *runtime();
  auto& tweens = run.get<rt::Tweens>();
  const auto self = selfOf(this);
  // A press during a pulse starts it again from the resting size.
  tweens.killTweensOf(self, {rt::TweenProp::ScaleX, rt::TweenProp::ScaleY});
  setScale(initScale_);
  tweens.sequence(self, {{.duration = kPulseSeconds, .ends = {.scale = kPulseScale * initScale_}},
                         {.duration = kPulseSeconds, .ends = {.scale = initScale_}}});
  // The link comes from the remote configuration: the opener checks it and
  // refuses anything that is not a plain web address.
  run.get<rt::UrlOpener>().open(link_);
}

}  // namespace game
