// Scene pieces: editor-made clips that a world creates by class name and
// empties into its scene. Their backgrounds, road points and layer children
// move into the scene's layers at the same place on screen; the emptied piece
// stays behind. Objects that have left the screen on the left are culled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/container.h"
#include "runtime/core/movie_clip.h"

namespace game {

// The integer property "style" of every object the emptying moves.
enum class Style { Normal = 0, Road = 1, Event = 2 };
inline constexpr const char kStyleProp[] = "style";

// The world clip's scene and its layers, found by instance name.
struct SceneLayers {
  std::shared_ptr<rt::DisplayObjectContainer> scene;
  std::shared_ptr<rt::DisplayObjectContainer> bgLayer;
  std::shared_ptr<rt::DisplayObjectContainer> roadLayer;
  std::shared_ptr<rt::DisplayObjectContainer> backLayer;
  std::shared_ptr<rt::DisplayObjectContainer> frontLayer;
  std::shared_ptr<rt::MovieClip> rabbit;

  // Throws rt::Error naming the first child that is missing.
  static SceneLayers of(const rt::DisplayObjectContainer& world);
};

struct Stuff {
  rt::DisplayObjectPtr object;
  Style style = Style::Normal;
};

// The engine's lists, in the order things joined them.
struct SceneLists {
  std::vector<rt::DisplayObjectPtr> pots;    // road points in route order
  std::vector<Stuff> stuffs;                 // what culling may remove
  std::vector<rt::DisplayObjectPtr> events;  // event clips not yet finished

  void clear() {
    pots.clear();
    stuffs.clear();
    events.clear();
  }
};

struct EmptyOptions {
  // Back-layer children with init() get it called while still in the piece.
  bool initBackLayer = false;
  // The land's form: its backgrounds overlap the one before by this much
  // (moved left), are culled like scenery, and its front layer is emptied
  // before its back layer.
  double backgroundOverlap = 0;
  bool cullBackground = false;
  bool frontFirst = false;
};

// Moves bg, road points, back-layer and front-layer children of the piece
// (already a child of the scene) into the scene's layers, in that order
// (front before back where the options say so).
void emptyPiece(rt::DisplayObjectContainer& piece, const SceneLayers& layers, SceneLists& lists,
                EmptyOptions options = {});

// Removes every object of stuffs whose right edge in world-clip coordinates
// lies left of minx, from its layer and from the lists. Returns how many went.
std::size_t cull(SceneLists& lists, const rt::DisplayObject& world, double minx);

// A road point's position in the scene's units: road points live in
// roadLayer, the rabbit in the scene; the layers share the scene's origin,
// but the editor may have moved one.
[[nodiscard]] rt::Point potPosition(const SceneLayers& layers, const rt::DisplayObject& pot);
// The road point after pot in pots; null at the end or for a point not there.
[[nodiscard]] rt::DisplayObjectPtr potAfter(const std::vector<rt::DisplayObjectPtr>& pots,
                                            const rt::DisplayObjectPtr& pot);
// The first registered event clip of that instance name, or null.
[[nodiscard]] rt::DisplayObjectPtr registeredEvent(const SceneLists& lists, const std::string& name);

// A moved child whose instance name begins with "e" is an event clip.
[[nodiscard]] inline bool namesEvent(const std::string& name) { return !name.empty() && name.front() == 'e'; }

}  // namespace game
