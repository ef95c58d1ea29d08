/*
 * Starts the dark fade on the stage's overlay and hangs a one-shot listener on it, which runs the
 * caller's switch once the screen is covered.
 */
#include "game/clips/flow/screen_switch.h"

#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace game {

void fadeThen(const std::shared_ptr<rt::DisplayObject>& owner, std::function<void()> atDarkOver) {
  if (!owner || !owner->runtime()) throw rt::Error("a screen switch needs a clip bound to a runtime");
  auto scene = DarkScene::getInstanse(owner->runtime()->stage());
  scene->dark(kFadeStep);
  // A key of its own per switch: two switches never share a listener.
  auto token = std::make_shared<const char>(0);
  // The key is the token's address, so the lambda has to hold the token: once freed, its address
  // could come up again for a later switch.
  const auto key = rt::ListenerKey::of(token.get(), &fadeThen);
  // Both are held weakly, so a waiting listener keeps neither the owner nor the scene alive.
  std::weak_ptr<rt::DisplayObject> weakOwner = owner;
  std::weak_ptr<DarkScene> weakScene = scene;
  scene->addEventListener(DarkEvent::DARK_OVER, key,
                          [token, key, weakOwner, weakScene, run = std::move(atDarkOver)](rt::Event&) {
                            if (auto s = weakScene.lock()) s->removeEventListener(DarkEvent::DARK_OVER, key);
                            if (weakOwner.lock()) run();
                          });
}

}  // namespace game
