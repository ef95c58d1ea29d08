/*
 * Takes the closing picture from hidden to gone. prepare hides it until showPicture fades in the
 * backdrop, drops the content and hooks the buttons; onExit unhooks them and starts the dark fade,
 * and onDarkOver sends the root to the world menu. hooked_ remembers the listening buttons weakly
 * from showing to exit, and leaving_ keeps the exit from starting twice.
 */
#include "game/clips/worlds/end_picture.h"

#include "game/clips/worlds/world_host.h"
#include "game/controller/gdt_controller.h"
#include "game/core/clip_self.h"
#include "game/cui/control/sound_play_control.h"
#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "runtime/core/event_types.h"
#include "runtime/core/runtime.h"
#include "runtime/time/tweens.h"

namespace game {

namespace {

// The content is lifted by this much and then tweened down by the same amount, so it lands where
// its y stood before showPicture.
constexpr double kDropHeight = 1200;

// The root clip holds the world that holds the picture.
WorldHost* rootOf(const rt::DisplayObject& picture) {
  // Null when the picture has no parent or its grandparent is no WorldHost, so callers must test
  // the result.
  const rt::DisplayObject* world = picture.parent();
  return world ? dynamic_cast<WorldHost*>(world->parent()) : nullptr;
}

}  // namespace

std::shared_ptr<EndPicture> EndPicture::self() { return selfOf(this); }

void EndPicture::prepare(bool stopContent) {
  setVisible(false);
  if (stopContent)
    if (auto con = child<rt::MovieClip>("con")) con->stop();
}

void EndPicture::showPicture(ShowOptions options) {
  options_ = std::move(options);
  shown_ = true;
  setVisible(true);
  // y is measured in the parent's space, so the stage's middle is converted first: under a parent
  // at y 0 and scale 0.5, a 640 high stage gives 640, not 320. Off the stage, y stays as it is.
  if (parent() && stage()) setY(parent()->globalToLocal({0, stage()->stageHeight() / 2.0}).y);

  auto& tweens = runtime()->get<rt::Tweens>();
  auto con = child<rt::MovieClip>("con");
  if (auto bg = getChildByName("bg")) {
    bg->setAlpha(0);
    tweens.to(bg, 0.5, {.alpha = 1}, {.owner = weak_from_this()});
  }
  if (con) {
    con->setY(con->y() - kDropHeight);
    std::weak_ptr<rt::MovieClip> weakCon = con;
    // The 0.5 s delay matches the backdrop's fade, so the content starts to fall when the backdrop
    // is full and lands 1 s after the call; "mm" plays only then.
    tweens.to(con, 0.5, {.y = rt::TweenEnd::by(kDropHeight)},
              {.delay = 0.5, .onComplete = [weakCon] {
                 if (auto c = weakCon.lock())
                   if (auto mm = c->child<rt::MovieClip>("mm")) mm->play();
               },
               .owner = weak_from_this()});
    if (auto btc = con->getChildByName("btc")) {
      btc->listen(rt::ev::kClick, self(), &EndPicture::onExit);
      hooked_.push_back(btc);
    }
  }
  if (WorldHost* root = rootOf(*this))
    if (auto back = root->worldBackButton()) back->setVisible(false);
  if (!con) return;
  for (int i = 1; i <= options_.buttons; ++i) {
    auto bt = con->getChildByName("bt" + std::to_string(i));
    if (!bt) continue;
    bt->listen(rt::ev::kMouseDown, self(), &EndPicture::onShapePress);
    hooked_.push_back(bt);
  }
}

void EndPicture::onShapePress(rt::Event& e) {
  auto* bt = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
  if (!bt) return;
  auto button = bt->shared_from_this();
  button->setScale(0.9);
  runtime()->get<rt::Tweens>().to(button, 0.5, {.scale = 1}, {.owner = weak_from_this()});
  // A button without a "shape" text still bounces but stays silent.
  const std::string shape = button->propText("shape");
  if (!shape.empty()) SoundPlayControl::playSoundMethod("man", shape);
}

void EndPicture::onExit(rt::Event&) {
  // The button can be clicked again before the fade ends; a second pass would run the world's
  // onExit and ask for the interstitial again.
  if (leaving_) return;
  leaving_ = true;
  for (auto& weak : hooked_) {
    if (auto o = weak.lock()) {
      // hooked_ does not record which listener an object has, so both are removed: the shape
      // buttons have the first, "btc" the second.
      o->unlisten(rt::ev::kMouseDown, self(), &EndPicture::onShapePress);
      o->unlisten(rt::ev::kClick, self(), &EndPicture::onExit);
    }
  }
  hooked_.clear();
  if (options_.onExit) options_.onExit();
  auto dark = DarkScene::getInstanse(runtime()->stage());
  dark->dark(0.1);
  dark->listen(DarkEvent::DARK_OVER, self(), &EndPicture::onDarkOver);
  if (options_.interstitialOnExit) GDTController::getInstance().showInterstitial();
}

void EndPicture::onDarkOver(rt::Event&) {
  // The dark scene is fetched through getInstanse rather than owned here, so the listener goes
  // first; a later fade must not send the root to the menu again.
  DarkScene::getInstanse(runtime()->stage())->unlisten(DarkEvent::DARK_OVER, self(), &EndPicture::onDarkOver);
  // Switching the root's frame removes the world, and this picture with it.
  auto keep = self();
  if (WorldHost* root = rootOf(*this)) root->toWorldMenu();
  SoundPlayControl::playSoundMethod("bg", "bgm1");
}

}  // namespace game
