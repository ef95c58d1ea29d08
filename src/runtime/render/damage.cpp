/*
 * Works out which pixel rectangles of the stage must be repainted, by comparing what each object
 * would draw now with what was recorded in seen_ at an earlier update. update() starts a new pass
 * and visit() walks the tree, handing matrix, alpha, glow and a running hash down through Context.
 * Shapes and text fields carry the hashes that are compared; containers feed theirs into those
 * below and watch the order of their children. Entries the walk did not reach are then dropped and
 * the pixels they covered are damaged.
 */
#include "runtime/render/damage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "runtime/core/container.h"
#include "runtime/core/shape.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"
#include "runtime/render/draw_hash.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/paint_shapes.h"

namespace rt {

namespace {

using draw::Hash;

double widestStrokeInPixels(const Graphics& g, const Matrix& m) {
  double w = 0;
  for (const Primitive& p : g.items()) w = std::max(w, paint::strokeWidthInPixels(p, m));
  return w;
}

// A glow follows the glyphs, which are not cut at the box as the text is:
// room for lines of wide glyphs running out on either side.
Rect glowingTextReach(const TextField& t) {
  const double em = std::isfinite(t.format().size) ? std::max(t.format().size, 0.0) : 0;
  const auto lines = static_cast<double>(
      std::count_if(t.text().begin(), t.text().end(), [](char c) { return c == '\n' || c == '\r'; }) + 1);
  const double w = static_cast<double>(t.text().size()) * em;
  const double h = lines * em * 1.5;
  // Five characters on two lines at size 10 in a 100 by 40 box: w is 5 * 10 = 50, h is 2 * 10 *
  // 1.5 = 30, giving {-50, -30, 200, 100}.
  return {-w, -h, t.boxWidth() + 2 * w, t.boxHeight() + 2 * h};
}

// Compares control blocks, not addresses. The stored weak_ptr keeps the old block alive, so a new
// object at a reused address still differs from one that has expired.
bool sameObject(const std::weak_ptr<const DisplayObject>& seen, const DisplayObject& o) {
  const std::weak_ptr<const DisplayObject> now = o.weak_from_this();
  return !seen.owner_before(now) && !now.owner_before(seen);
}

// Survivors on both lists keep their order.
bool sameOrder(const std::vector<const DisplayObject*>& before, const std::vector<DisplayObjectPtr>& now) {
  if (before.size() == now.size() &&
      std::equal(before.begin(), before.end(), now.begin(), [](auto* a, const auto& b) { return a == b.get(); }))
    return true;
  // Before A B C, now C A: kept is C A, and A is found behind C, so the order changed. Before A B
  // C, now A C D: B is in neither place and is passed over, so it did not.
  std::vector<const DisplayObject*> kept;
  for (const auto& c : now)
    if (std::find(before.begin(), before.end(), c.get()) != before.end()) kept.push_back(c.get());
  std::size_t k = 0;
  for (const DisplayObject* b : before) {
    if (k < kept.size() && kept[k] == b) {
      ++k;
      continue;
    }
    if (std::find(kept.begin() + static_cast<std::ptrdiff_t>(k), kept.end(), b) != kept.end()) return false;
  }
  return true;
}

}  // namespace

// What an object's ancestors add to how it is drawn.
struct DamageTracker::Context {
  Matrix matrix;
  double alpha = 1;      // the alpha the painter hands down
  double glowReach = 0;  // of glowing ancestors
  std::uint64_t key = 0;
};

// The next update() reports the whole stage as one rectangle.
void DamageTracker::forget() { everything_ = true; }

// Null when the last pass did not draw the object. The pointer leads into seen_, so do not hold it
// across an update().
const PixelRect* DamageTracker::areaOf(const DisplayObject& o) const {
  const auto it = seen_.find(&o);
  return it == seen_.end() || it->second.pass != pass_ ? nullptr : &it->second.area;
}

DamageTracker::Seen& DamageTracker::entryFor(const DisplayObject& o) {
  auto [it, made] = seen_.try_emplace(&o);
  Seen& s = it->second;
  if (!made && !sameObject(s.ref, o)) {
    // Another object at the address of one that is gone.
    if (s.children.empty()) damage(s.area);
    s = Seen{};
    made = true;
  }
  if (made) {
    s.ref = o.weak_from_this();
    // A starting value that a real hash is not expected to equal, so a new object counts as
    // changed.
    s.key = ~std::uint64_t{0};
  }
  return s;
}

void DamageTracker::damage(const PixelRect& r) {
  const PixelRect clipped = r.intersected({0, 0, width_, height_});
  if (!clipped.empty()) addMerged(damage_, clipped);
}

// Returns the pixels the object and its descendants cover. An early return leaves the old entries
// with an outdated pass, and that is how update() learns that a hidden subtree must be erased.
PixelRect DamageTracker::visit(const DisplayObject& o, const Context& parent) {
  if (draw::skipped(o)) return {};
  const Matrix m = parent.matrix * o.localMatrix();
  if (!paint::usable(m)) return {};
  const double ownAlpha = std::min(o.alpha(), 1.0);
  const bool group = draw::drawnAsGroup(o);
  const double alpha = parent.alpha * ownAlpha;
  // With 0.5 from the parent and 0.5 here, alpha is 0.25: a plain container hands down 0.25, a
  // group hands down 1. The group's alpha still reaches the children's keys through the hash.
  const double inner = group ? 1 : alpha;
  const double reach = parent.glowReach + (o.glow() ? paint::glowReach(*o.glow()) : 0);

  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    Hash h(parent.key);
    h.add(&o).add(group).add(alpha);
    draw::addGlow(h, o.glow());
    // Which children are drawn from cached tiles decides how they blend.
    h.add(o.cacheAsBitmap());
    // One child that starts or stops being still changes the keys of all its siblings.
    if (o.cacheAsBitmap())
      for (const auto& child : c->children()) h.add(draw::still(*child));
    const Context inside{m, inner, reach, h.value()};
    PixelRect area;
    for (const auto& child : c->children()) area = area.united(visit(*child, inside));
    Seen& s = entryFor(o);
    // A leaf's key does not hold its place among its siblings, so a change of stacking order is
    // noticed only here.
    if (s.pass != 0 && !sameOrder(s.children, c->children())) {
      damage(s.area);
      damage(area);
    }
    s.children.clear();
    for (const auto& child : c->children()) s.children.push_back(child.get());
    s.area = area;
    s.pass = pass_;
    return area;
  }

  const auto* shape = dynamic_cast<const Shape*>(&o);
  const auto* field = shape ? nullptr : dynamic_cast<const TextField*>(&o);
  std::optional<Rect> local;
  if (shape) local = shape->graphics().bounds();
  if (field) local = reach > 0 ? glowingTextReach(*field) : Rect{0, 0, field->boxWidth(), field->boxHeight()};
  if (!local) return {};

  Hash h(parent.key);
  h.add(&o).add(m).add(alpha).add(group);
  draw::addGlow(h, o.glow());
  // In pixels, added after the matrix is applied: a reach of 10 and a widest line of 6 give
  // kMargin + 10 + 3.
  double margin = draw::kMargin + reach;
  if (shape) {
    h.add(shape->graphics().contentHash());
    // A glow strokes around the outline, half the line's width further out.
    if (reach > 0) margin += widestStrokeInPixels(shape->graphics(), m) / 2;
  } else {
    draw::addText(h, *field);
  }
  const PixelRect area = PixelRect::covering(m.mapRect(*local), margin);
  Seen& s = entryFor(o);
  if (s.key != h.value() || s.area != area) {
    // The old area has to be cleared and the new one drawn; for an object that moved they differ.
    damage(s.area);
    damage(area);
    s.key = h.value();
    s.area = area;
  }
  s.pass = pass_;
  return area;
}

std::vector<PixelRect> DamageTracker::update(const Stage& stage) {
  ++pass_;
  damage_.clear();
  if (stage.stageWidth() != width_ || stage.stageHeight() != height_) everything_ = true;
  // Set before visit(), because damage() clips against them.
  width_ = std::max(stage.stageWidth(), 0);
  height_ = std::max(stage.stageHeight(), 0);
  visit(stage, Context{});
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (it->second.pass == pass_) {
      ++it;
      continue;
    }
    // A container's pixels belong to its leaves, which have entries of their own; damaging its
    // united area would repaint the gaps between them.
    if (it->second.children.empty()) damage(it->second.area);
    it = seen_.erase(it);
  }
  // Comes after the walk, so that seen_ is up to date for the next comparison even when the whole
  // stage is repainted.
  if (everything_) {
    damage_.clear();
    damage({0, 0, width_, height_});
    everything_ = false;
  }
  return damage_;
}

}  // namespace rt
