// How a following world ends: the end picture, and the finale before it.
#include "game/clips/worlds/end_picture.h"
#include "game/clips/worlds/road_walk_engine.h"
#include "game/cui/control/sound_play_control.h"
#include "game/cui/events/dark_event.h"
#include "game/cui/scenes/dark_scene.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

constexpr const char kOver[] = "over";
constexpr const char kWarn[] = "warn";

}  // namespace

void RoadWalkEngine::showEndPicture(int buttons) {
  auto picture = child<EndPicture>("picMc");
  if (!picture) {
    runtime()->log(className() + " has no end picture");
    return;
  }
  // The picture is a child of this world, so a strong reference kept in its callback would tie the
  // two into an ownership cycle.
  std::weak_ptr<RoadWalkEngine> weak = self();
  picture->showPicture({.buttons = buttons, .onExit = [weak] {
                          auto world = weak.lock();
                          if (!world) return;
                          world->stopWalkTimer();
                          world->onPictureExit();
                          if (world->params_.leaveStopsEffects) SoundPlayControl::stopSoundMethod(kWarn);
                          // Only the amusement park freezes its picture during the exit fade.
                          if (world->params_.exitStopsClips) {
                            world->unlistenScene();
                            world->stopAll();
                          }
                        }});
}

// Chains three stages, each started by the end of the one before: the fade to dark, the clip mv,
// the end picture. The button count is passed along to the last.
void RoadWalkEngine::playFinale(int buttons) {
  auto dark = DarkScene::getInstanse(runtime()->stage());
  dark->dark(0.1);
  std::weak_ptr<RoadWalkEngine> weak = self();
  // The key identifies the listener, which lets the lambda remove itself.
  const rt::ListenerKey key = rt::ListenerKey::of(this, &RoadWalkEngine::playFinale);
  dark->addEventListener(DarkEvent::DARK_OVER, key, [weak, key, buttons](rt::Event& e) {
    // Removed before the world is checked, so the listener goes even when the world is already
    // gone, and a later fade can't start the finale again.
    e.currentTarget->removeEventListener(DarkEvent::DARK_OVER, key);
    auto world = weak.lock();
    if (!world) return;
    world->layers_.scene->setVisible(false);
    // The walk timer stops before the scene is taken out, so no later tick works on a removed
    // scene.
    world->stopWalkTimer();
    world->removeChild(world->layers_.scene.get());
    auto mv = world->child<rt::MovieClip>("mv");
    // A world without mv skips the finale and goes straight to its end picture.
    if (!mv) {
      world->showEndPicture(buttons);
      return;
    }
    const rt::ListenerKey mvKey = rt::ListenerKey::of(world.get(), &RoadWalkEngine::showEndPicture);
    mv->addEventListener(kOver, mvKey, [weak, mvKey, buttons](rt::Event& over) {
      // Only the first "over" counts; if mv plays on and sends another, the picture is not shown a
      // second time.
      over.currentTarget->removeEventListener(kOver, mvKey);
      if (auto w = weak.lock()) w->showEndPicture(buttons);
    });
    mv->setVisible(true);
    mv->play();
  });
}

}  // namespace game
