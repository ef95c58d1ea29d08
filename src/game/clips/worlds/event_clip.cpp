#include "game/clips/worlds/event_clip.h"

namespace game {

RoadWorld* EventClip::world() const {
  const rt::DisplayObject* layer = parent();
  const rt::DisplayObject* scene = layer ? layer->parent() : nullptr;
  return scene ? dynamic_cast<RoadWorld*>(scene->parent()) : nullptr;
}

}  // namespace game
