// What the tree painter draws and where, shared with the damage tracker so
// that both see the same objects in the same places.
#pragma once

#include "runtime/core/display_object.h"

namespace rt::draw {

// Room around an object's bounds for antialiasing and hairlines.
inline constexpr double kMargin = 2;

// Objects that draw nothing, whatever they hold.
bool skipped(const DisplayObject& o);
// Paint operations in the subtree, counted up to limit.
int paintsIn(const DisplayObject& o, int limit);
// How far the glows of the subtree reach past what they surround, in pixels.
double glowReachIn(const DisplayObject& o);
// A translucent object with overlapping paints is drawn into a group and
// blended once.
bool drawnAsGroup(const DisplayObject& o);
// Draws the same every frame unless code changes it: a shape, a text field,
// or a container whose subtree holds no glow and no clip that plays more
// than one frame. Under a container flagged cacheAsBitmap such children are drawn from
// cached tiles.
bool still(const DisplayObject& o);

}  // namespace rt::draw
