/*
 * Takes scene pieces apart: their children move into the scene's matching layers, get a style and
 * are listed for the walk. emptyPiece() fills the lists, potAfter() and registeredEvent() search
 * them, and cull() takes out what has passed the left edge. An object stands in its layer and in
 * one or more lists at once, so a removal has to reach all of them.
 */
#include "game/clips/worlds/scene_piece.h"

#include <algorithm>
#include <iterator>

#include "game/clips/worlds/event_clip.h"
#include "runtime/core/error.h"

namespace game {

namespace {

std::shared_ptr<rt::DisplayObjectContainer> need(const rt::DisplayObjectContainer& holder, const std::string& name,
                                                 const std::string& where) {
  auto found = holder.child<rt::DisplayObjectContainer>(name);
  if (!found) throw rt::Error(where + " has no " + name);
  return found;
}

enum class At { Top, Bottom };
enum class InitCalls { Run, Skip };

// Same place on screen: the registration point goes through the stage; the
// child's own scale and rotation stay.
void moveInto(const rt::DisplayObjectPtr& child, rt::DisplayObjectContainer& to, At at) {
  const rt::DisplayObject* from = child->parent();
  // Worked out before the child changes parents, since its x and y mean something only in the old
  // one. A child without a parent keeps its numbers.
  const rt::Point p = from ? from->localTo(to, {child->x(), child->y()}) : rt::Point{child->x(), child->y()};
  if (at == At::Top)
    to.addChild(child);
  else
    to.addChildAt(child, 0);
  child->setPosition(p.x, p.y);
}

void setStyle(rt::DisplayObject& obj, Style style) { obj.setProp(kStyleProp, static_cast<int>(style)); }

void emptyLayer(rt::DisplayObjectContainer& layer, rt::DisplayObjectContainer& into, SceneLists& lists,
                InitCalls inits) {
  // Their timelines stand still until code plays them.
  layer.stopAll();
  while (layer.numChildren() > 0) {
    // Always index 0, because each move shortens the layer; as each child goes on top of the
    // target, their order is kept. The local pointer keeps the child alive if init() removes it.
    rt::DisplayObjectPtr child = layer.getChildAt(0);
    if (inits == InitCalls::Run)
      if (auto* initable = dynamic_cast<Initable*>(child.get())) initable->init();
    // init() may have taken the child away itself; then it is not ours.
    if (child->parent() != &layer) continue;
    moveInto(child, into, At::Top);
    const Style style = namesEvent(child->name()) ? Style::Event : Style::Normal;
    setStyle(*child, style);
    if (style == Style::Event) lists.events.push_back(child);
    lists.stuffs.push_back({child, style});
  }
}

}  // namespace

// Applies the road layer's own matrix only, which gives scene coordinates, the same the rabbit
// uses. Scrolling or zooming the scene therefore leaves the result unchanged. With an unscaled
// layer at x = 100, a point at 50 gives 150.
rt::Point potPosition(const SceneLayers& layers, const rt::DisplayObject& pot) {
  return layers.roadLayer->localMatrix().apply({pot.x(), pot.y()});
}

rt::DisplayObjectPtr potAfter(const std::vector<rt::DisplayObjectPtr>& pots, const rt::DisplayObjectPtr& pot) {
  auto it = std::find(pots.begin(), pots.end(), pot);
  // Null means either the last point or one no longer listed; the walk takes both as the end of
  // the road.
  if (it == pots.end() || std::next(it) == pots.end()) return nullptr;
  return *std::next(it);
}

rt::DisplayObjectPtr registeredEvent(const SceneLists& lists, const std::string& name) {
  auto it = std::find_if(lists.events.begin(), lists.events.end(),
                         [&](const rt::DisplayObjectPtr& e) { return e->name() == name; });
  return it == lists.events.end() ? nullptr : *it;
}

// Throws on the first missing part, so the code that uses the layers can follow these pointers
// without checking them.
SceneLayers SceneLayers::of(const rt::DisplayObjectContainer& world) {
  SceneLayers l;
  l.scene = need(world, "scene", world.className());
  l.bgLayer = need(*l.scene, "bgLayer", "scene");
  l.roadLayer = need(*l.scene, "roadLayer", "scene");
  l.backLayer = need(*l.scene, "backLayer", "scene");
  l.frontLayer = need(*l.scene, "frontLayer", "scene");
  l.rabbit = l.scene->child<rt::MovieClip>("rabbit");
  if (!l.rabbit) throw rt::Error("scene has no rabbit");
  return l;
}

void emptyPiece(rt::DisplayObjectContainer& piece, const SceneLayers& layers, SceneLists& lists, EmptyOptions options) {
  // Backgrounds of the following worlds are never culled, so they stay out of stuffs.
  if (auto bg = piece.getChildByName("bg")) {
    moveInto(bg, *layers.bgLayer, At::Bottom);
    // Shifted left by the overlap; being inserted at the bottom, the new background slides under
    // those already there.
    bg->setX(bg->x() - options.backgroundOverlap);
    setStyle(*bg, Style::Normal);
    if (options.cullBackground) lists.stuffs.push_back({bg, Style::Normal});
  }
  if (auto road = piece.child<rt::DisplayObjectContainer>("roadLayer")) {
    while (road->numChildren() > 0) {
      rt::DisplayObjectPtr pot = road->getChildAt(0);
      moveInto(pot, *layers.roadLayer, At::Top);
      setStyle(*pot, Style::Road);
      // The order of this list is the road: potAfter() takes the neighbouring entry, so pieces
      // have to be added in walking order.
      lists.pots.push_back(pot);
      lists.stuffs.push_back({pot, Style::Road});
    }
  }
  auto front = [&] {
    if (auto layer = piece.child<rt::DisplayObjectContainer>("frontLayer"))
      emptyLayer(*layer, *layers.frontLayer, lists, InitCalls::Skip);
  };
  // The order shows in the lists: registeredEvent() returns the first match, so for a name in both
  // layers of a piece this option decides which clip is found.
  if (options.frontFirst) front();
  if (auto back = piece.child<rt::DisplayObjectContainer>("backLayer"))
    emptyLayer(*back, *layers.backLayer, lists, options.initBackLayer ? InitCalls::Run : InitCalls::Skip);
  if (!options.frontFirst) front();
}

namespace {

// Bounds in world-clip coordinates, as getBounds(world) gives them. Every tick
// asks this of every stuff, so the layer's way into the world is worked out
// once per layer: under a transform without rotation the object's own bounds
// map exactly; a turned object takes the full way.
class WorldBounds {
 public:
  explicit WorldBounds(const rt::DisplayObject& world) : world_(world) {
    // A world scaled to zero has no inverse, and fromStage_ then stays all zero.
    if (auto inv = world.concatenatedMatrix().inverted()) fromStage_ = *inv;
  }

  rt::Rect of(const rt::DisplayObject& obj) {
    const rt::DisplayObject* layer = obj.parent();
    if (!layer) return obj.getBounds(world_);
    // Remembers one layer only, which pays off while neighbouring stuffs share a parent. The
    // result holds for a single cull() pass, since the camera changes the matrices between ticks.
    if (layer != layer_) {
      layer_ = layer;
      layerToWorld_ = fromStage_ * layer->concatenatedMatrix();
    }
    const rt::Matrix m = layerToWorld_ * obj.localMatrix();
    if (m.b != 0 || m.c != 0) return obj.getBounds(world_);
    // With scale 2 and an offset of 100, an own right edge of 50 lands at 200.
    return m.mapRect(obj.getBounds(nullptr));
  }

 private:
  const rt::DisplayObject& world_;
  rt::Matrix fromStage_{0, 0, 0, 0, 0, 0};
  const rt::DisplayObject* layer_ = nullptr;
  rt::Matrix layerToWorld_;
};

}  // namespace

std::size_t cull(SceneLists& lists, const rt::DisplayObject& world, double minx) {
  std::size_t removed = 0;
  WorldBounds bounds(world);
  auto gone = [&](const Stuff& s) {
    // An object touching the edge stays: with minx = 0, a right edge of 0 is kept and one of -1 is
    // removed.
    if (bounds.of(*s.object).right() >= minx) return false;
    if (auto* layer = s.object->parent()) layer->removeChild(s.object.get());
    auto drop = [&](std::vector<rt::DisplayObjectPtr>& list) {
      if (auto it = std::find(list.begin(), list.end(), s.object); it != list.end()) list.erase(it);
    };
    if (s.style == Style::Road) drop(lists.pots);
    if (s.style == Style::Event) drop(lists.events);
    ++removed;
    return true;
  };
  // The predicate shrinks pots and events while this runs, but it must not touch stuffs itself,
  // whose entries are being moved together.
  std::erase_if(lists.stuffs, gone);
  return removed;
}

}  // namespace game
